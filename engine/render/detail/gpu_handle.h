// GPU-side ids of a CPU resource (texture or mesh), owned by whichever back end uploaded it.
// A back end that goes away bumps its generation, so stale ids are never used or deleted.
#pragma once

#include <cstdint>

namespace engine::detail {

struct GpuHandle {
  uint32_t ids[4] = {0, 0, 0, 0};  // back-end specific (GL: texture, or VAO + buffers)
  uint64_t uploadedVersion = 0;    // resource version the GPU copy holds; 0: none
  uint64_t generation = 0;         // back-end generation that made the ids
};

enum class GpuKind { Texture, Mesh };

// Called from the destructors of textures and meshes; a no-op unless a GL back end is live.
void ReleaseGpu(GpuKind kind, GpuHandle& handle);

}  // namespace engine::detail
