// 8-bit coverage helpers shared by the glyph atlas and the generated sprites.
#pragma once

#include <cstdint>
#include <vector>

namespace engine::detail {

// Coverage (w x h) grown by `radius` pixels on every side; the result is outW x outH.
std::vector<uint8_t> DilateCoverage(const std::vector<uint8_t>& src, int w, int h, int radius, int& outW, int& outH);

}  // namespace engine::detail
