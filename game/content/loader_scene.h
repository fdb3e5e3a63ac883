// The loader scene, as an editor lays it out: a splash (title, loading bar, a hint line) over a
// plain backdrop, the track generator that builds its pools while the splash shows, and the
// loader that asks for consent and hands over to the play scene. Also the consent panel
// template "PanelConsent" it may show.
#pragma once

namespace game {

// Registers the scene "Loader" (and the consent panel template).
void RegisterLoaderScene();
// Registers "PanelConsent" once (tests).
void RegisterConsentPanelTemplate();

}  // namespace game
