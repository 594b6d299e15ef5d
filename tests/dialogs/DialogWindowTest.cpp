// The registry of in-game windows: each window bound once when added, in the order of adding, reset
// in that order when play ends and, when NPC-bound, closed by the NPC closing; the form's own windows
// are registered and bound once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/DialogWindow.h"
#include "dialogs/FState.h"
#include "dialogs/social/UserStateWindow.h"

namespace vq::test {
namespace {

// Feeds a window registry with windows that write each call and their own name into one log, so
// the order of the log is the order in which the registry made its calls. The log belongs to the
// test and is held by reference, so it is declared before the registry and outlives the windows in
// it. The second test leaves the recording windows aside and asks a real form for its registry,
// its first entry and the effect of the two ways of closing.
class RecordingWindow : public TDialogWindow {
public:
    RecordingWindow(TFrmDlg& form, std::string name, NpcBinding binding, std::vector<std::string>& log)
        : TDialogWindow(form, binding), name_(std::move(name)), log_(log) {}
    void Bind() override { log_.push_back("bind " + name_); }
    void ResetForPlay() override { log_.push_back("reset " + name_); }
    void Close() override { log_.push_back("close " + name_); }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

TEST(DialogWindows, EachWindowIsBoundOnceInOrderAndResetAndClosedInThatOrder) {
    TFrmDlg form;
    std::vector<std::string> log;
    TDialogWindows windows;
    // Free and bound windows alternate, so closing has to skip two of the four and still keep the
    // order of the rest.
    for (const auto& [name, binding] : {std::pair{"bag", TDialogWindow::NpcBinding::Free},
                                        std::pair{"shop", TDialogWindow::NpcBinding::Bound},
                                        std::pair{"deal", TDialogWindow::NpcBinding::Free},
                                        std::pair{"storage", TDialogWindow::NpcBinding::Bound}})
        windows.Add(std::make_unique<RecordingWindow>(form, name, binding, log));
    EXPECT_EQ(log, (std::vector<std::string>{"bind bag", "bind shop", "bind deal", "bind storage"}));

    log.clear();
    windows.ResetForPlay();
    EXPECT_EQ(log, (std::vector<std::string>{"reset bag", "reset shop", "reset deal", "reset storage"}));
    log.clear();
    windows.CloseNpcBound();
    EXPECT_EQ(log, (std::vector<std::string>{"close shop", "close storage"}));
}

TEST(DialogWindows, TheFormRegistersItsWindowsAndResetsThemOnLeavingPlay) {
    TFrmDlg form;
    ASSERT_FALSE(form.Windows().All().empty());
    EXPECT_EQ(form.Windows().All()[0].get(), &form.UserState());
    EXPECT_TRUE(form.DUserState1->OnDirectPaint) << "bound from the form's constructor";
    EXPECT_FALSE(form.UserState().NpcBound());

    // The same flag is watched through both calls: closing the NPC dialogs must leave it set,
    // leaving play must clear it.
    form.DUserState1->Visible = true;
    form.CloseNpcDialogs();
    EXPECT_TRUE(form.DUserState1->Visible) << "the state view does not belong to an NPC";
    form.ResetPlayWindows();
    EXPECT_FALSE(form.DUserState1->Visible);
}

}  // namespace
}  // namespace vq::test
