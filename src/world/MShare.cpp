#include "world/MShare.h"

#include "engine/DrawEIImages.h"

namespace vq {

std::unique_ptr<engine::TEiImageDraw> ImageDraw;

TActor* PlayerActor = nullptr;

bool FadeOutActive = false;
bool FadeInActive = false;
int32_t FadeLevel = 0;

// The image libraries themselves arrive with the library set-up; until then there is nothing to open.
void CreateImageLibraries() {}
void OpenStartupLibraries() {}
void OpenImageLibraries() {}
void OpenNumberedLibraries() {}
void OpenObjectLibraries() {}
void FreeImageLibraries() {}
void BindDialogControls() {}

}  // namespace vq
