// The stored heroes: the retrieval list, the assessment list and result, and the deputy hero to train.
// Each list is refilled from "/"-separated records two at a time; the server's windows then open.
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

void TfrmMain::HeroListMessage(const TMessageHeader& msg, const std::string& body) {
    switch (msg.Ident) {
        case msgid::kRetrievableHeroes:
            FillPair(Hero.RetrievableHeroes, body);
            if (FrmDlg) FrmDlg->GetHeroWindow().Open();
            return;
        case msgid::kHeroAssessOpen:
            Hero.AssessHeroes.fill(THeroListEntry{});
            if (FrmDlg) FrmDlg->MentHeroWindow().Open();
            return;
        case msgid::kHeroAssessList:
            FillPair(Hero.AssessHeroes, body);
            return;
        case msgid::kHeroAssessResult:
            FillPair(Hero.AssessResults, body);
            if (!FrmDlg) return;
            FrmDlg->MentHeroWindow().Close();
            FrmDlg->HeroMent2Window().Open();
            return;
        case msgid::kHeroTraining:
            if (body.empty()) return;
            Hero.TrainingRecord = THeroListEntry{};
            DecodeBodyBytes(body, Hero.TrainingRecord.Bytes);
            if (FrmDlg) FrmDlg->HeroTrainingWindow().Open();
            return;
        default:
            return;
    }
}

}  // namespace vq
