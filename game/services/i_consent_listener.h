// IConsentListener: who is told the player's answer to the consent question (true: consent given).
#pragma once

namespace game::Vellox {

class IConsentListener {
 public:
  virtual ~IConsentListener() = default;
  virtual void ConsentSetted(bool consent) = 0;
};

}  // namespace game::Vellox
