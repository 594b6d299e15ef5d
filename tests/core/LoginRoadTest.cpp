// The road from the login gate through character selection to the game gate, against the fake gates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainFormGate.h"
#include "actors/Actor.h"
#include "core/SelChrScn.h"
#include "dialogs/FState.h"
#include "engine/EngImpl.h"
#include "world/PlayScn.h"

using namespace vq;
using vq::test::FakeGate;

namespace {

// The dialog form is a member here, while FrmDlg is a global pointer to it. The pointer is set for
// the length of one test and cleared before dialogs_ is destroyed with the fixture.
class LoginRoadTest : public test::MainFormGate {
protected:
    void SetUp() override {
        MainFormGate::SetUp();
        FrmDlg = &dialogs_;
    }
    void TearDown() override {
        // Cleared first, because the base TearDown destroys the main form and that must not run
        // with a dialog form still registered.
        FrmDlg = nullptr;
        MainFormGate::TearDown();
        engine::TEngImpl::SetBassLibraryName("");
    }

    // Fields not named here keep the defaults of FakeRequest; a test that expects another value
    // sets it afterwards, as the list request does with series.
    static test::FakeRequest Request(uint16_t ident, int32_t session, std::string body) {
        test::FakeRequest request;
        request.ident = ident;
        request.session = session;
        request.body = std::move(body);
        return request;
    }

    TFrmDlg dialogs_;
};

// Skips what arrived outside a frame and keeps the order of arrival, so a missing, extra or
// swapped request shows up in the comparison.
std::vector<std::string> Counters(const std::vector<test::FakeReceived>& received) {
    std::vector<std::string> counters;
    for (const auto& r : received) {
        if (r.framed) counters.push_back(r.counter);
    }
    return counters;
}

// Each gate plays its script in turn: the login gate's 530 names the selection gate and session
// 77, and the 525 that answers request 103 names the game gate. ExpectClosed makes the client drop
// each old connection on the way.
TEST_F(LoginRoadTest, FromTheSelectionGateHandOffToTheGameGateLogin) {
    const std::string selectionPort = std::to_string(gate_.Port(FakeGate::Selection));
    const std::string gamePort = std::to_string(gate_.Port(FakeGate::Game));
    test::FakeRequest list = Request(100, 77, "acct/77");
    list.series = 1;
    gate_.Run(FakeGate::Login, {test::SendMessage(Header(530), "127.0.0.1/" + selectionPort + "/77"), test::ExpectClosed()});
    // In the 520 body every character takes five fields, and the asterisk before Bob marks the
    // selected one, so he lands in Slots[1] with Selected set.
    gate_.Run(FakeGate::Selection, {test::ExpectRequest(list),
                                    test::SendMessage(Header(520), "Ann/0/1/10/0/*Bob/2/3/20/1"),
                                    test::ExpectRequest(Request(103, 77, "acct/Bob")),
                                    test::SendMessage(Header(525), "127.0.0.1/" + gamePort), test::ExpectClosed()});
    gate_.Run(FakeGate::Game, {test::ExpectPlainFrame("**acct/Bob/77/920080512/0")});

    TfrmMain& form = MakeForm();
    // Must be set before the loop runs, since request 100 is expected to carry "acct/77".
    form.Account = "acct";
    TSelectChrScene& scene = *form.SelectChrScene();
    ASSERT_TRUE(Pump([&] { return scene.Slots[1].Used; }));
    EXPECT_EQ(Conn.ConnStage, ConnectionStage::SelectionGate);
    EXPECT_EQ(form.Session, 77);
    EXPECT_EQ(scene.Slots[0].Name, "Ann");
    EXPECT_EQ(scene.Slots[1].Name, "Bob");
    EXPECT_TRUE(scene.Slots[1].Selected) << "the second name carried the mark";

    // Bob is the selected slot, so this click is what sends request 103 with "acct/Bob"; until
    // then the selection script waits.
    dialogs_.DscSelect1Click(dialogs_.DscStart);
    ASSERT_TRUE(Pump([&] { return gate_.Done(); }));
    EXPECT_EQ(gate_.Failures(), std::vector<std::string>{});
    EXPECT_EQ(Conn.ConnStage, ConnectionStage::GameGate);
    EXPECT_EQ(form.CharName, "Bob");
    EXPECT_EQ(Conn.GameGateAddress, "127.0.0.1");
    EXPECT_EQ(Counters(gate_.Received(FakeGate::Selection)), (std::vector<std::string>{"0", "1"}))
        << "selection requests write one digit of the counter";
    EXPECT_EQ(Counters(gate_.Received(FakeGate::Game)), std::vector<std::string>{"102"});
}

// A creature that counts its drawings.
class CountedActor : public TActor {
public:
    void DrawChr(int32_t, int32_t, bool, bool) override { ++drawn; }
    int drawn = 0;
};

// From the hand-over to the game gate until its message 50 the play screen draws no creatures; the
// message makes the player's creature and the creatures are drawn again.
TEST_F(LoginRoadTest, NoCreaturesAreDrawnFromTheGameGateHandOverToItsFirstMessage) {
    // Returns once the game gate has received the login frame, before any message 50 is sent,
    // which leaves the form in the gap under test.
    TfrmMain& form = EnterGameGate();
    ASSERT_EQ(gate_.Failures(), std::vector<std::string>{});
    engine::TEngImpl::SetBassLibraryName(VQ_TEST_BASS);
    form.FormShow();

    constexpr int32_t kId = 5, kX = 30, kY = 40;
    auto owned = std::make_unique<CountedActor>();
    // The reference stays valid after the move below, because only the pointer moves into
    // ActorList, not the creature.
    CountedActor& own = *owned;
    own.RecogId = kId;
    own.CellX = own.DisplayX = kX;
    own.CellY = own.DisplayY = kY;
    own.Scene = &form.PlayScene();
    form.PlayScene().ActorList.push_back(std::move(owned));
    // The creature stands in for the player while the entry lasts.
    Actors.PlayerActor = &own;
    form.PlayScene().DrawScene();
    EXPECT_EQ(own.drawn, 0);
    // Cleared so that the wait below can end only through message 50 setting the player again.
    Actors.PlayerActor = nullptr;

    // Recog 5 equals the creature's RecogId and 30, 40 its cell, so the message takes up the
    // existing creature, as the check against &own shows.
    gate_.Run(FakeGate::Game, {test::SendMessage(Header(50, kId, kX, kY, 4), std::string(16, '\0'))});
    ASSERT_TRUE(Pump([&] { return Actors.PlayerActor == &own; }));
    form.PlayScene().DrawScene();
    EXPECT_EQ(own.drawn, 2) << "in its row and again over the objects";
}

}  // namespace
