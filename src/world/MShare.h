#pragma once
// Shared game state read by every part of the game: the player's actor, the carried items, the scene
// transition values and the drawing area.
#include <cstdint>
#include <memory>

namespace vq::engine {
class TEiImageDraw;
}

namespace vq {

class TActor;

// The drawing area.
inline constexpr int ScreenW = 800;
inline constexpr int ScreenH = 600;

// The one drawing object: made by the main form when the engine has started (face "宋体", size 12)
// and freed at the main form's destruction; nullptr outside that time.
extern std::unique_ptr<engine::TEiImageDraw> ImageDraw;

// The player's own actor; nullptr outside play.
extern TActor* PlayerActor;

// Scene transition: the fade level steps by 2 per frame (down to 1 while fading out, up to 29 while
// fading in).
extern bool FadeOutActive;
extern bool FadeInActive;
extern int32_t FadeLevel;

// Library set-up: the libraries the login screens need are opened at engine start; the others on the
// loader thread, in this order; all are freed at the main form's destruction.
void CreateImageLibraries();
void OpenStartupLibraries();
void OpenImageLibraries();
void OpenNumberedLibraries();
void OpenObjectLibraries();
void FreeImageLibraries();
// Copies the dialog form's control references into shared globals; the loader thread's last step.
void BindDialogControls();

}  // namespace vq
