// A creature's looks: the feature words decoded into look codes and image bases, and the body picture
// of the current frame.
#include <algorithm>
#include <string>

#include "actors/Actor.h"
#include "actors/ActorFrames.h"
#include "actors/ActorKinds.h"
#include "actors/ActorPictures.h"
#include "core/Grobal2.h"
#include "core/HUtil32.h"
#include "engine/EngVorn3QIL.h"
#include "world/ImageLibraries.h"
#include "world/MSharePlay.h"

namespace vq {

namespace {

// This value in the mount field is no mount: DecodeHumanLooks turns it into StallMode and clears
// MountCode.
constexpr uint8_t kStallMount = 100;
constexpr int32_t kHumanBlock = 600;   // frames of one human look
constexpr int32_t kJob3Block = 728;    // frames of one look of job 3
constexpr int32_t kSpecialEffectBase = 352;
constexpr int kOverrideBaseField = 7;
constexpr int kOverrideLibraryField = 8;

struct SpecialHair {
    uint8_t code;
    int32_t block;  // added to the sex
};
// Code 255 with sex 1 gives block 7, so HairBase becomes 7 × 600 = 4200.
constexpr SpecialHair kSpecialHairs[] = {{255, 6}, {254, 8}, {253, 12}, {252, 10}};

// Field `n` (from 1) of a "/"-separated line.
std::string NthField(const std::string& line, int n) {
    // Each round cuts one field off the front, so after n rounds `field` holds the nth. The call
    // gets a copy of `rest` because `rest` is also passed to take the remainder.
    std::string field, rest = line;
    for (int i = 0; i < n; ++i) SplitNextField(std::string(rest), "/", field, rest);
    return field;
}

// The first override line whose start is the key, ignoring case; nullptr when none.
const std::string* FindOverride(const std::string& key) {
    // The returned pointer refers to an entry of World.HumanLooksOverrides and is good only while
    // that list stays unchanged.
    for (const std::string& line : World.HumanLooksOverrides) {
        if (SameTextStart(line, key, static_cast<int>(key.size()))) return &line;
    }
    return nullptr;
}

}  // namespace

// Each style takes two blocks of 600 pictures, one per sex, so 2400 pictures make 2 styles.
// Without a library the count is 0 and the last style in DecodeHumanHair becomes -1.
int32_t TActor::HairStyleCount() {
    engine::TEngZvImages* library = ImageLibrary(LibSlot::Hair);
    return library ? library->ImageCount() / kHumanBlock / 2 : 0;
}

bool TActor::TakeSpecialHairBase() {
    for (const SpecialHair& special : kSpecialHairs) {
        if (HairCode == special.code) {
            HairBase = (Sex + special.block) * kHumanBlock;
            return true;
        }
    }
    return false;
}

// Sets HairBase, with -1 where there is no hair block. Some branches write the doubled style back
// to HairCode, so HairCode must be freshly decoded before each call; a second call on the same
// value would double it again.
void TActor::DecodeHumanHair() {
    if (TakeSpecialHairBase()) return;
    const int32_t lastStyle = HairStyleCount() - 1;
    int32_t hair = HairCode;
    // Without a hair library the doubled style is -2, which the clamp stores as 0 instead of
    // letting it wrap to 254.
    auto keep = [&](int32_t value) { HairCode = static_cast<uint8_t>(std::clamp(value, 0, 255)); };
    if (Sex == 1) {
        if (hair == 41) {
            HairBase = -1;
        } else if (Job < 3) {
            // Codes up to 5 are used as they are, and higher ones have 40 taken off: 43 becomes 3
            // and gives base 1800.
            HairBase = (hair > 5 ? hair - 40 : hair) * kHumanBlock;
        } else {
            hair = std::min(hair, lastStyle) * 2;
            keep(hair);
            HairBase = hair >= 2 ? (hair + Sex) * kJob3Block : -1;
        }
        return;
    }
    if (hair == 40) {
        HairBase = -1;
        return;
    }
    hair = std::min(hair, lastStyle);
    if (Job < 3) {
        // Style 3 becomes 6, and with sex 0 the base is 6 × 600 = 3600. Style 0 stays below 2 and
        // gives -1.
        hair *= 2;
        keep(hair);
        HairBase = hair >= 2 ? (hair + Sex) * kHumanBlock : -1;
    } else {
        HairBase = hair >= 2 ? (hair + Sex) * kJob3Block : -1;
    }
}

// Must run after the ordinary bases are set, since it replaces them. WeaponOverride is cleared
// first so that an override from an earlier look does not linger.
void TActor::ApplyLooksOverrides() {
    WeaponOverride = false;
    if (!WeaponKey.empty()) {
        if (const std::string* line = FindOverride(WeaponKey)) {
            WeaponBase = StrToIntSafe(NthField(*line, kOverrideBaseField), -1);
            if (WeaponBase != -1) {
                WeaponOverrideLibId = static_cast<uint8_t>(StrToIntSafe(NthField(*line, kOverrideLibraryField), 0));
                WeaponOverride = true;
            }
        }
    }
    if (!EffectKey.empty()) {
        if (const std::string* line = FindOverride(EffectKey)) {
            const std::string base = NthField(*line, kOverrideBaseField);
            // The text is compared before it is converted, so a line with -1 here leaves the
            // decoded effect untouched.
            if (base != "-1") {
                EffectBase = StrToIntSafe(base, 0);
                EffectLibId = static_cast<uint8_t>(StrToIntSafe(NthField(*line, kOverrideLibraryField), 0));
                EffectCode = kOverrideEffect;
            }
        }
    }
}

void TActor::DecodeHumanLooks() {
    HairCode = FeatureHair(Feature);
    DressCode = FeatureDress(Feature);
    WeaponCode = FeatureWeapon(Feature);
    MountCode = FeatureMount(static_cast<int32_t>(FeatureEx));
    StallMode = MountCode == kStallMount;
    if (StallMode) MountCode = 0;
    FeatureWord = static_cast<uint16_t>(FeatureEx2 & 0xFFFF);
    EffectCode = FeatureMountImage(static_cast<int32_t>(FeatureEx));
    BodyBase = DressCode * kHumanBlock;
    WeaponBase = WeaponCode * kHumanBlock;
    if (EffectCode == kSpecialEffect) {
        EffectBase = kSpecialEffectBase;
    } else if (EffectCode != 0) {
        // Effects come in pairs of blocks, one per sex, counted from code 1: code 3 with sex 1
        // gives (1 + 4) × 600 = 3000. Code 0 leaves EffectBase as it was.
        EffectBase = (Sex + 2 * (EffectCode - 1)) * kHumanBlock;
    }
    ApplyLooksOverrides();
}

void TActor::DecodeFeature() {
    if (IsHumanRace(Race)) {
        DecodeHumanLooks();
        // WeaponChanged is only raised here and never lowered, so a change stays flagged through
        // later decodes with the same weapon.
        if (WeaponCode != LastWeaponCode) {
            WeaponChanged = true;
            LastWeaponCode = WeaponCode;
        }
        DecodeHumanHair();
    }
    LoadSurface();
    if (Race != kNpcRace) {
        Appearance = FeatureAppearance(Feature);
        BodyBase = AppearanceFrameOffset(Appearance);
    }
}

// Reversed playback mirrors the frame within its action: with frames 10 to 15, current frame 11
// shows 14.
void TActor::LoadSurface() {
    const bool second = UsesSecondMonsterSet(Appearance);
    engine::TEngZvImages* library = MonsterLibraryByAppearance(Appearance, second);
    if (!library) {
        // Called with a null library only for its log entry, which names the appearance.
        FetchActorPicture(nullptr, 0, "monster appearance " + std::to_string(Appearance));
        return;
    }
    // A frame before the first (no frame yet) shows the first.
    const int32_t frame = std::max(ReverseFrames ? EndFrame + StartFrame - CurrentFrame : CurrentFrame, 0);
    // The library name can stay empty because it is used only for a null library, which has
    // already been ruled out.
    BodySurface = FetchActorPicture(library, AppearanceFrameOffset(Appearance) + frame, BodyPX, BodyPY, {});
}

}  // namespace vq
