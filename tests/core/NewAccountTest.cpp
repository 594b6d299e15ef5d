/*
 * Checks the registration form from the rules of its fields to the frames it sends. Plain tests
 * pin the helpers that build the two fixed-size records, score a password and judge a birthday.
 * The fixture then drives a real form over a headless window, while a recording main form keeps
 * the frames and the hint handler collects the texts shown to the player. Time moves only when a
 * test moves it, so the checks made by the form's timer need RunTimers, and a second OK needs the
 * clock advanced.
 */
#include "core/ClMainLogin.h"
#include "core/NewAccount.h"

#include <gtest/gtest.h>

#include "core/BodyCodec.h"
#include "core/HeaderCodec.h"
#include "core/NativeFormsFixture.h"
#include "platform/fs/GamePath.h"
#include "platform/image/PictureWrite.h"
#include "platform/text/Gbk.h"
#include "support/TempFolder.h"

using namespace native_test;
using namespace vq;

namespace {

// The expected record: zeros with the given bytes at their offsets.
template <size_t N>
std::array<uint8_t, N> Golden(std::initializer_list<std::pair<size_t, std::string>> parts) {
    std::array<uint8_t, N> r{};
    // The copy has no bounds check, so each offset plus its text must fit into N. The last part of
    // the account record ends at 130 + 4 = 134 of 181.
    for (const auto& [offset, bytes] : parts) std::copy(bytes.begin(), bytes.end(), r.begin() + offset);
    return r;
}

// The stray capitals, blanks and tab are there to show what the records normalise: the account is
// put in lower case, the answers and the QQ number lose their outer white space, and the password
// keeps its leading blank.
NewAccountEntry SampleEntry() {
    NewAccountEntry e;
    e.account = "PlayerOne";
    e.password = " pw 12";
    e.yourName = GbkText(u8"张三");
    e.identityNumber = "110101199001011234";
    e.phone = "010-12345678";
    e.question1 = GbkText(u8"您母亲的姓名是？");
    e.answer1 = "  mum ";
    e.question2 = GbkText(u8"您父亲的姓名是？");
    e.answer2 = "dad\t";
    e.birthDay = "1990/1/1";
    e.mobilePhone = "13800138000";
    e.qq = " 12345 ";
    return e;
}

TEST(NewAccountRecords, GoldenBytes) {
    const NewAccountEntry e = SampleEntry();
    const std::string q1 = GbkText(u8"您母亲的姓名是？");  // 16 bytes
    const std::string q2 = GbkText(u8"您父亲的姓名是？");
    // Each text is a length byte followed by its bytes in a fixed area, and the next offset shows
    // the area's size: from 0 to 12 is one length byte and 11 for the account. Literals such as
    // "\x12" "1101..." are split because a hex escape would swallow the digits after it.
    EXPECT_EQ(MakeAccountRecord(e), (Golden<181>({{0, "\x09playerone"},
                                                   {12, "\x06 pw 12"},
                                                   {23, "\x04" + GbkText(u8"张三")},
                                                   {44, "\x12" "110101199001011234"},
                                                   {63, "\x0c" "010-12345678"},
                                                   {79, "\x10" + q1},
                                                   {130, "\x03mum"}})));
    EXPECT_EQ(MakeAccountExtraRecord(e), (Golden<141>({{0, "\x10" + q2},
                                                       {51, "\x03" "dad"},
                                                       {102, "\x08" "1990/1/1"},
                                                       {113, "\x0b" "13800138000"},
                                                       {125, "\x05" "12345"}})));
}

TEST(NewAccountRecords, LongTextsAreCutToTheirAreasAtCharacterBoundaries) {
    NewAccountEntry e;
    e.account = "abcdefghijklmnop";
    // One byte plus ten two-byte characters. Cutting at 20 would split the tenth character, so 1 +
    // 9 x 2 = 19 bytes stay and the last byte of the area, r[43], remains zero.
    e.yourName = "a" + GbkText(u8"一二三四五六七八九十");  // 21 bytes into a 20-byte area
    e.qq = std::string(40, '9');
    const AccountRecord r = MakeAccountRecord(e);
    EXPECT_EQ(r[0], 11);
    EXPECT_EQ(std::string(r.begin() + 1, r.begin() + 12), "abcdefghijk");
    EXPECT_EQ(r[23], 19) << "half a character is not kept";
    EXPECT_EQ(r[23 + 20], 0);
    const AccountExtraRecord x = MakeAccountExtraRecord(e);
    // The 40 digits are cut to 15, which fill the area up to index 140, the last byte of the
    // record.
    EXPECT_EQ(x[125], 15);
    EXPECT_EQ(x[140], '9');
}

TEST(NewAccountStrength, ScoreTable) {
    struct Case {
        const char* password;
        uint8_t score;
    };
    // The first number of each sum goes with the length: 5 for three or four characters, 10 for
    // five or six, 25 from eight. The two rows of eight digits differ only in the last one: one
    // digit repeated earns 10, a second different digit makes it 20.
    const Case cases[] = {
        {"aB1#cD", 70},        // 10 + 10 + 20 + 25 + 5
        {"abcdefgh", 35},      // 25 + 10
        {"11111111", 35},      // 25 + 10
        {"11111112", 45},      // 25 + 20
        {"abc", 15},           // 5 + 10
        {"ab12", 37},          // 5 + 20 + 10 + 2
        {"ab1#x", 58},         // 10 + 10 + 10 + 25 + 3
        {"Ab12#$%^xY", 95},    // the most: 25 + 20 + 20 + 25 + 5
        {"#$%^&*", 35},        // 10 + 25
    };
    for (const Case& c : cases) EXPECT_EQ(PasswordStrengthScore(c.password, 0), c.score) << c.password;
    EXPECT_EQ(PasswordStrengthScore("", 42), 42) << "an empty field keeps the score";
}

TEST(NewAccountBirthDay, Table) {
    struct Case {
        const char* text;
        bool accepted;
    };
    // The accepted years run from 1891 to 2101, yet 1893/12/26 inside them is refused while the
    // next day passes, so a plain comparison with the two ends would fail this table.
    const Case cases[] = {
        {"1891/1/1", true},   {"2101/12/31", true}, {"1893/12/26", false}, {"1890/12/31", false},
        {"2102/1/1", false},  {"2000/13/1", false}, {"2000/0/1", false},   {"2000/1/32", false},
        {"2000/1", false},    {"abc", false},       {"", false},           {"2000/1/x", false},
        {"1893/12/27", true},
    };
    for (const Case& c : cases) EXPECT_EQ(BirthDayAccepted(c.text), c.accepted) << c.text;
}

struct NewAccountTest : NativeFormsTest {
    std::unique_ptr<RecordingMainForm> main = MakeMainForm();
    TFrmNewAccount form{manager};

    // The frames sent with one request code (the name check also leaves whenever the account is left).
    std::vector<std::string> Sent(uint16_t ident) const {
        std::vector<std::string> frames;
        for (const std::string& f : main->sent) {
            // A frame is "#", one counter digit, 32 header characters, the body and "!". The size
            // test keeps the header's substr complete before it is decoded.
            if (f.size() >= 34 && DecodeHeader(f.substr(2, 32)).Ident == ident) frames.push_back(f);
        }
        return frames;
    }

    // Every field gets a value that OK accepts, so a test can spoil just one. The two security
    // questions stay as the form chose them, and the blanks around the name let the OK test see
    // the trimming.
    void FillValid() {
        form.PrepareNew();
        form.EditAccount.SetText("player1");
        form.EditPassword.SetText("secret7");
        form.EditConfirm.SetText("secret7");
        form.EditYourName.SetText(GbkText(u8" 张三 "));
        form.EditPoer.SetText("110101199001011234");
        form.EditBirthDay.SetText("1990/1/1");
        form.EditQQ.SetText("12345");
        form.Edit1.SetText("01012345678");
        form.Edit2.SetText("13800138000");
        form.EditAnswer1.SetText("a1");
        form.EditAnswer2.SetText("a2");
        // Texts raised while filling are dropped, so a test sees only those of its own click.
        hints.clear();
    }
};

// The form's background (which carries the fields' captions) comes from its picture file in the client
// folder when the form is made ready; a missing or unreadable file leaves the plain window.
TEST_F(NewAccountTest, TheBackgroundComesFromItsPictureFile) {
    // The game folder is shared by the whole process, so it is put back at the end; otherwise
    // later tests would look in this test's temporary folder.
    const std::string previous = fs::GameFolder();
    image::Picture picture;
    picture.width = 3;
    picture.height = 2;
    picture.pixels = {0xFF112233u, 0xFF445566u, 0xFF778899u, 0xFFAABBCCu, 0xFFDDEEFFu, 0xFF000001u};
    const std::vector<uint8_t> png = image::EncodePng(picture);
    const struct {
        const char* what;
        std::string bytes;
        int width;
    } cases[] = {
        {"a picture", {png.begin(), png.end()}, 3},
        {"no picture", "not a picture", 0},
    };
    for (const auto& c : cases) {
        vq::test::TempFolder folder;
        folder.Write("Data/Ui/NewAccount.uib", c.bytes);
        fs::SetGameFolder(folder.Path().string());
        // A new form for each case, since a picture loaded by the first one could hide that the
        // second file is unreadable.
        TFrmNewAccount fresh{manager};
        fresh.PrepareNew();
        EXPECT_EQ(fresh.mainImage.GetPicture().width, c.width) << c.what;
        if (c.width) {
            EXPECT_EQ(fresh.mainImage.GetPicture().pixels, picture.pixels);
        }
    }
    fs::SetGameFolder(previous);
}

TEST_F(NewAccountTest, OkChecksInOrderAndFocusesTheFieldToMend) {
    struct Case {
        forms::Edit* field;  // the field spoiled, which must get the focus
        const char* value;
        const char8_t* hint;  // nullptr: no text
    };
    // The rows stand in the order of the form's checks. Blank-only values count as empty, 16
    // digits fall between the two allowed identity lengths, and the refused birthday moves the
    // focus without any text.
    const Case cases[] = {
        {&form.EditAccount, "abc", u8"登录帐号的长度必须大于3位."},
        {&form.EditPassword, "12345", u8"密码长度不足6位!"},
        {&form.EditConfirm, "secret8", u8"二次输入的密码不匹配!"},
        {&form.EditYourName, "   ", u8"请输入你的姓名."},
        {&form.EditPoer, "1234567890123456", u8"请输入15或18位的身份证号."},
        {&form.EditBirthDay, "1893/12/26", nullptr},
        {&form.EditQQ, "", u8"QQ号不能为空!"},
        {&form.Edit1, "", u8"固定电话号不能为空!"},
        {&form.Edit2, "", u8"手机号不能为空!"},
        {&form.EditAnswer1, " ", u8"答案1不能为空!"},
        {&form.EditAnswer2, "", u8"答案2不能为空!"},
    };
    form.Show();
    for (const Case& c : cases) {
        FillValid();
        c.field->SetText(c.value);
        // A later field's failure must not be reported before an earlier one: spoil the last answer too.
        if (c.field != &form.EditAnswer2) form.EditAnswer2.SetText("");
        // OK answers a repeated click inside this interval with a wait text, which would take the
        // place of the field's own hint.
        clock.Advance(TFrmNewAccount::kOkRepeatMs);
        form.ButtonOKClick();
        const std::vector<std::string> want = c.hint ? std::vector<std::string>{GbkText(c.hint)} : std::vector<std::string>{};
        EXPECT_EQ(hints, want) << c.value;
        EXPECT_TRUE(c.field->Focused()) << c.value;
        EXPECT_TRUE(form.Visible());
    }
    // Checked once for the whole loop: not one of the eleven refused clicks may have sent a
    // registration.
    EXPECT_TRUE(Sent(2002).empty());
}

TEST_F(NewAccountTest, OkSendsBothRecordsOnceAndWipesTheSecrets) {
    main->Session = 77;
    form.Show();
    FillValid();
    form.ButtonOKClick();
    ASSERT_EQ(Sent(2002).size(), 1u);
    EXPECT_EQ(form.EditYourName.Text(), GbkText(u8"张三")) << "trimmed in its field";
    const std::string frame = Sent(2002)[0];
    ASSERT_GE(frame.size(), 35u);
    EXPECT_EQ(frame.substr(0, 2), "#0") << "the counter modulo 10";
    const TMessageHeader header = DecodeHeader(frame.substr(2, 32));
    EXPECT_EQ(header.Ident, 2002);
    EXPECT_EQ(header.Session, 77);
    // Filled by position, so it depends on the order of NewAccountEntry's fields. The name is the
    // trimmed one, and the questions are read from the form.
    NewAccountEntry e{"player1", "secret7", GbkText(u8"张三"), "110101199001011234", "01012345678",
                      form.ComboBox1.Text(), "a1", form.ComboBox2.Text(), "a2", "1990/1/1", "13800138000", "12345"};
    const AccountRecord record = MakeAccountRecord(e);
    const AccountExtraRecord extra = MakeAccountExtraRecord(e);
    // The two records are encoded separately and joined without a separator; "!" closes the frame.
    EXPECT_EQ(frame.substr(34), EncodeBodyBytes(record) + EncodeBodyBytes(extra) + "!");
    EXPECT_EQ(main->LoginArea().NewAccountName, "player1");
    EXPECT_FALSE(form.Visible());
    for (forms::Edit* secret : {&form.EditPassword, &form.EditConfirm, &form.EditAnswer1, &form.EditAnswer2}) {
        EXPECT_EQ(secret->Text(), "");
    }

    form.Show();
    FillValid();
    // The clock has not moved since the first OK, so this click comes one millisecond too early:
    // it brings the wait text and no second frame.
    clock.Advance(TFrmNewAccount::kOkRepeatMs - 1);
    form.ButtonOKClick();
    EXPECT_EQ(hints, std::vector<std::string>{GbkText(u8"请稍候再点确定！！！")});
    EXPECT_EQ(Sent(2002).size(), 1u);
}

TEST_F(NewAccountTest, AccountFieldTakesOnlyLettersAndDigitsAndAsksWhetherTheNameIsFree) {
    form.Show();
    form.EditAccount.SetFocus();
    // The forbidden blank empties the whole field, not just itself, so the typing below starts
    // afresh.
    Type("ab ");
    EXPECT_EQ(form.EditAccount.Text(), "");
    EXPECT_EQ(hints, std::vector<std::string>{GbkText(u8"请勿使用非法字符！帐号只能是数字或字母！")});
    Type("abc");
    form.EditPassword.SetFocus();
    EXPECT_TRUE(main->sent.empty()) << "three characters are not asked about";
    form.EditAccount.SetFocus();
    // Typed after the kept "abc", this makes four characters, the shortest name asked about when
    // the field is left.
    Type("d");
    form.EditPassword.SetFocus();
    ASSERT_EQ(main->sent.size(), 1u);
    const TMessageHeader header = DecodeHeader(main->sent[0].substr(2, 32));
    EXPECT_EQ(header.Ident, 1999);
    EXPECT_EQ(header.Session, 0);
    // 35 is the 34 characters before the body plus the closing "!".
    EXPECT_EQ(DecodeBodyText(main->sent[0].substr(34, main->sent[0].size() - 35)), "abcd");
}

TEST_F(NewAccountTest, TimerKeepsTheOrderAndShowsTheStrength) {
    form.Show();
    form.EditYourName.SetFocus();
    RunTimers();
    EXPECT_TRUE(form.EditAccount.Focused()) << "an empty account takes the focus";

    form.EditAccount.SetText("ab");
    form.EditYourName.SetFocus();
    RunTimers();
    EXPECT_EQ(hints, std::vector<std::string>{GbkText(u8"帐号长度最少为4位.")});
    EXPECT_TRUE(form.EditAccount.Focused());
    // The timer must keep running after a refusal, because the later steps of this test rely on
    // it.
    EXPECT_TRUE(form.Timer1Enabled());

    form.EditAccount.SetText("abcd");
    form.EditYourName.SetFocus();
    RunTimers();
    EXPECT_TRUE(form.EditPassword.Focused()) << "a short password takes the focus";
    Type("aB1#cD");
    RunTimers();
    EXPECT_TRUE(form.Image4.Visible());
    EXPECT_EQ(form.Label1.Caption(), GbkText(u8"一般"));

    // The confirmation differs in its last letter only. The timer empties it and takes the focus
    // back, so the correct text can be typed straight away.
    form.EditConfirm.SetFocus();
    Type("aB1#cX");
    form.EditYourName.SetFocus();
    hints.clear();
    RunTimers();
    EXPECT_EQ(hints, std::vector<std::string>{GbkText(u8"两次输入的密码不一致.")});
    EXPECT_EQ(form.EditConfirm.Text(), "");
    EXPECT_TRUE(form.EditConfirm.Focused());
    Type("aB1#cD");
    form.EditYourName.SetFocus();
    RunTimers();
    // Both images are read only here, with the account long enough and the passwords equal; the
    // test does not tell which step showed which.
    EXPECT_TRUE(form.Image7.Visible());
    EXPECT_TRUE(form.Image6.Visible());
}

TEST_F(NewAccountTest, StrengthMeterBands) {
    struct Band {
        const char* password;
        forms::Image* bar;
        const char8_t* word;
        forms::Colour colour;
    };
    // The passwords land inside their bands, so the exact limits are not pinned here. For example,
    // "abcdef1#" scores 25 + 10 + 10 + 25 + 3 = 73, and a capital first letter raises that to 85.
    const Band bands[] = {
        {"abc", &form.Image2, u8"长度不足", forms::kSilver},
        {"abcdefgh", &form.Image3, u8"差", 0xCD0508},      // 35
        {"abcdef1#", &form.Image4, u8"一般", 0xFE6C09},    // 73
        {"Abcdef1#", &form.Image5, u8"强", 0x3568B9},      // 85
        {"Ab12#$%^", &form.Image1, u8"极佳", 0x2DB02C},    // 95
    };
    form.Show();
    // Without a valid account the timer would move the focus back to that field.
    form.EditAccount.SetText("player1");
    form.EditPassword.SetFocus();
    for (const Band& b : bands) {
        form.EditPassword.SetText(b.password);
        RunTimers();
        for (forms::Image* bar : {&form.Image1, &form.Image2, &form.Image3, &form.Image4, &form.Image5}) {
            // Exactly one bar may show, so the bar of the previous band must have been hidden.
            EXPECT_EQ(bar->Visible(), bar == b.bar) << b.password;
        }
        EXPECT_EQ(form.Label1.Caption(), GbkText(b.word)) << b.password;
        EXPECT_EQ(form.Label1.FontColor(), b.colour) << b.password;
    }
}

TEST_F(NewAccountTest, SameSecurityQuestionsAreRefused) {
    form.Show();
    // Picks the question ComboBox1 already shows. The comparison runs when ComboBox2 loses the
    // focus, and the refusal gives the focus back to it.
    form.ComboBox2.SetItemIndex(0);
    form.ComboBox2.SetFocus();
    form.EditAnswer2.SetFocus();
    EXPECT_EQ(hints, std::vector<std::string>{GbkText(u8"请勿选择相同密保问题!")});
    EXPECT_TRUE(form.ComboBox2.Focused());
}

}  // namespace
