// The stored heroes: the retrieval list, the assessment list and result, and the deputy hero to train.
// Each list is refilled from "/"-separated records two at a time; the server's windows then open.
#include "core/ClMainHero.h"

#include <array>
#include <string>

#include "core/BodyCodec.h"
#include "core/ClMain.h"
#include "core/HUtil32.h"
#include "core/HeaderCodec.h"
#include "core/ProtocolIds.h"
#include "dialogs/FState.h"
#include "dialogs/hero/GetHeroWindow.h"
#include "dialogs/hero/HeroMent2Window.h"
#include "dialogs/hero/HeroTrainingWindow.h"
#include "dialogs/hero/MentHeroWindow.h"
#include "world/MShareHero.h"

namespace vq {
namespace {

// Zero-fills both entries, then decodes the fields into entries 0 and 1 in turn while the body lasts
// (a later pair overwrites the first one).
template <class Entry>
void FillPair(std::array<Entry, 2>& list, const std::string& body) {
    list.fill(Entry{});
    std::string rest = body, field;
    while (!rest.empty()) {
        for (Entry& entry : list) {
            SplitNextField(std::string(rest), "/", field, rest);
            entry = Entry{};
            DecodeBodyBytes(field, entry.Bytes);
        }
    }
}

}  // namespace

void THeroArea::HeroListMessage(const TMessageHeader& msg, const std::string& body) {
    switch (msg.Ident) {
        case msgid::kRetrievableHeroes:
            FillPair(hero_.RetrievableHeroes, body);
            if (TFrmDlg* dialogs = Dialogs()) dialogs->GetHeroWindow().Open();
            return;
        case msgid::kHeroAssessOpen:
            hero_.AssessHeroes.fill(THeroListEntry{});
            if (TFrmDlg* dialogs = Dialogs()) dialogs->MentHeroWindow().Open();
            return;
        case msgid::kHeroAssessList:
            FillPair(hero_.AssessHeroes, body);
            return;
        case msgid::kHeroAssessResult:
            FillPair(hero_.AssessResults, body);
            if (TFrmDlg* dialogs = Dialogs()) {
                dialogs->MentHeroWindow().Close();
                dialogs->HeroMent2Window().Open();
            }
            return;
        case msgid::kHeroTraining:
            if (body.empty()) return;
            hero_.TrainingRecord = THeroListEntry{};
            DecodeBodyBytes(body, hero_.TrainingRecord.Bytes);
            if (TFrmDlg* dialogs = Dialogs()) dialogs->HeroTrainingWindow().Open();
            return;
        default:
            return;
    }
}

}  // namespace vq
