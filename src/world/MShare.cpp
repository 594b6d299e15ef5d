#include "world/MShare.h"

#include "engine/DrawEIImages.h"
#include "engine/GfxFont.h"

namespace vq {

std::unique_ptr<engine::TEiImageDraw> ImageDraw;

TActor* PlayerActor = nullptr;
TActor* CompanionActor = nullptr;

ConnectionStage ConnStage = ConnectionStage::LoginGate;
std::string SelGateAddress;
int32_t SelGatePort = 0;
std::string GameGateAddress;
int32_t GameGatePort = 0;
bool GateChangePending = false;
bool LoginSent = false;
bool MapChangePending = false;
bool MapChangeHeld = false;

uint8_t HitFlagPWR = 0;
uint8_t HitFlagLNG = 0;
uint8_t HitFlagWID = 0;
uint8_t HitFlagCRS = 0;
uint8_t HitFlagCK2 = 0;
uint8_t HitFlagCK111 = 0;
uint8_t HitFlagFIR = 0;
uint8_t HitFlagDAILY = 0;
uint32_t FireHitTick = 0;

int32_t NpcCellX = -1;
int32_t NpcCellY = -1;

int32_t WalkTargetX = -1;
int32_t WalkTargetY = -1;

std::vector<std::unique_ptr<TDropItem>> GroundItems;

bool FadeOutActive = false;
bool FadeInActive = false;
int32_t FadeLevel = 0;

int32_t MsgBoxCloseCount = 0;
bool QuitQuestionOpen = false;

int32_t ItemGlowFrame = 0;
uint32_t ItemGlowTick = 0;
int32_t ItemFlash8 = 0;
int32_t ItemFlash32 = 0;
int32_t ItemFlashLong = 0;
uint32_t ItemFlashTick = 0;

int32_t BonusPoints = 0;
int32_t BonusPointsSaved = 0;
TBonusAbility BonusDistribution;

int32_t ShopCategory = 0;

std::vector<TDeletedChr> DeletedChrList;

void DrawAnsiText(int32_t x, int32_t y, uint32_t color, uint32_t boxOrOutlineColor, const std::string& text,
                  uint8_t fontKind, bool outline) {
    if (!ImageDraw) return;
    ImageDraw->DrawFontText(engine::WideFromGbk(text), x - 1, y, true, boxOrOutlineColor, outline, color, false,
                            fontKind);
}

void BindDialogControls() {}

}  // namespace vq
