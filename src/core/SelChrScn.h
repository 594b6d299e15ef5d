#pragma once
// The character-selection screen: the account's two character slots drawn as figures that come alive
// when chosen and turn to statues when left, and the operations behind the selection and
// create-character windows (choose, start, create, erase).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/IntroScn.h"
#include "platform/app/Timer.h"

namespace vq::engine {
class TEngZvImages;
}

namespace vq {

// One character place of the selection screen and the state of its figure.
struct TCharacterSlot {
    bool Used = false;  // holds a character, or one being created
    std::string Name;   // at most 19 bytes; empty when none
    uint8_t Job = 0;
    uint8_t Hair = 0;
    uint16_t Level = 0;
    uint8_t Sex = 0;
    bool Selected = false;    // the chosen slot (at most one)
    bool Frozen = false;      // stands as a statue
    bool Unfreezing = false;  // the come-alive animation runs
    bool Freezing = false;    // the turn-to-statue animation runs
    int32_t AnimFrame = 0;
    int32_t RevealDelay = 0;  // while above 0 the standing figure is not drawn
    int32_t EffectFrame = 0;  // frame of the come-alive light
    uint32_t FrameTick = 0;
    uint32_t RevealTick = 0;
    uint32_t EffectTick = 0;
};

// The libraries the selection screen draws from; a missing one leaves its pictures undrawn.
struct SelectChrLibraries {
    engine::TEngZvImages* skin = nullptr;      // "Vq\V-GamePlan": the background
    engine::TEngZvImages* chrSel = nullptr;    // "Data\ChrSel": figures of jobs 0-2 and the light
    engine::TEngZvImages* gamePlan = nullptr;  // "Vq\GamePlan": figures of job 3
};

// The libraries of the library set-up (made by the main form before its screens).
SelectChrLibraries SelectChrSceneLibraries();

class TSelectChrScene : public TScene {
public:
    static constexpr int kSlotCount = 2;
    static constexpr size_t kMaxNameBytes = 19;
    // Jobs 0 warrior, 1 wizard, 2 taoist, 3 assassin; sexes 0 male, 1 female.
    static constexpr int kMaxJob = 3;
    static constexpr int kMaxSex = 1;

    TSelectChrScene();

    void EnterScene() override;
    void LeaveScene() override;
    void DrawScene() override;

    // Both slots empty statues (at start and when play is left).
    void ResetSlots();
    // Empties both slots before a character list; slot 0 is the chosen one.
    void ClearSlots();
    // Puts a listed character into the first empty slot; a third one is ignored.
    void AddCharacter(const std::string& name, uint8_t job, uint8_t hair, uint16_t level, uint8_t sex);
    // Makes the slot the chosen one and the other a statue, without animation (the character list).
    void ShowChosenSlot(int slot);

    // The operations of the selection and create-character windows.
    void SelectSlot(int slot);
    void StartGame();
    void NewCharacter();
    void EraseCharacter();
    void CancelCreate();
    void ChooseJob(int job);
    void ChooseSex(int sex);
    void ConfirmCreate();

    std::array<TCharacterSlot, kSlotCount> Slots;
    int32_t CreatingSlot = 0;
    SelectChrLibraries Libraries;

private:
    // The chosen slot whose character would start or be erased.
    int ChosenSlot() const;
    // Shows the figure of a slot being created after the reveal delay.
    void RestartPreview(int slot);
    void StepAndDrawSlot(int slot, uint32_t now);
    void DrawSlotTexts(int slot);
    void MusicTimerTimer();

    app::Timer MusicTimer{1, false};
};

// The job's name on the selection screen (GBK).
std::string SelectScreenJobName(int job);

}  // namespace vq
