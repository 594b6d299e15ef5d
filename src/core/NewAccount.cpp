/*
 * Runs the registration window from typed fields to the two byte records handed to the main form's
 * login area. Edit events and a repeating timer steer the player through account, password and
 * confirmation. OK then repeats the important checks, fills an entry, packs it into both records,
 * sends them and wipes them. The replies about the account name arrive through AccountNameFree and
 * AccountNameTaken, which use the label and picture that EditAccountChange resets. The timer has
 * to run only while the player is filling in the form: FormShow starts it, and a completed OK or a
 * cancel stops it.
 */
#include "core/NewAccount.h"

#include <algorithm>
#include <cstring>

#include "core/ClMain.h"
#include "core/ClMainLogin.h"
#include "core/HUtil32.h"
#include "core/IdPassWin1.h"
#include "core/MsgBox.h"
#include "core/NativeForms.h"
#include "platform/app/Application.h"
#include "platform/fs/FileReader.h"
#include "platform/fs/GamePath.h"
#include "platform/image/PictureDecode.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "platform/window/VirtualKey.h"

namespace vq {

// Points to the form made last; the destructor clears it only if it still names the form being
// destroyed.
TFrmNewAccount* FrmNewAccount = nullptr;

namespace {

// Shown in the birthday field at first and refused by BirthDayAccepted, so the player has to enter
// a date. Its year 1893 lies inside the accepted range, so the numeric limits alone would let it
// pass.
constexpr char kDesignedBirthDay[] = "1893/12/26";

// Works on bytes. The second byte of a GBK character can fall between 'A' and 'Z', so only ASCII
// text such as the account name may go through here.
std::string LowerAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// A length byte and at most areaSize - 1 bytes of text, cut at a character boundary.
template <size_t N>
void PutText(std::array<uint8_t, N>& record, size_t offset, size_t areaSize, std::string_view text) {
    // The caller keeps offset + areaSize within N, and areaSize between 1 and 256 so that the
    // length fits its byte. An area of 12 at offset 0 has its length at 0 and its text from 1 to
    // 11.
    const std::string cut = text::GbkSafeCut(text, areaSize - 1);
    record[offset] = static_cast<uint8_t>(cut.size());
    std::memcpy(record.data() + offset + 1, cut.data(), cut.size());
}

// Compares the ranges directly, so the locale plays no part and the bytes of GBK characters,
// negative where char is signed, simply give false.
bool IsAsciiAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Both boxes offer this list, and the record carries the question's text, not its index. The
// longest entries take 20 bytes in GBK, well within the 50 bytes of a question area. Positions 0
// and 1 are preselected, so reordering changes the initial questions.
const char8_t* const kQuestions[] = {
    u8"您母亲的姓名是？", u8"您父亲的姓名是？", u8"您配偶的姓名是？", u8"您的出生地是？",
    u8"您高中班主任的名字？", u8"您初中班主任的名字？", u8"您小学班主任的名字？", u8"您的小学校名是？",
    u8"您的学号（或工号）？", u8"您母亲的生日是？", u8"您父亲的生日是？", u8"您配偶的生日是？",
};

}  // namespace

// Each area starts where the one before it ends: 0+12=12, 12+11=23, 23+21=44, 44+19=63, 63+16=79,
// 79+51=130, 130+51=181, which is the record size. Widening one area moves all later offsets. The
// account "Abcd" becomes the bytes 4, 'a', 'b', 'c', 'd'.
AccountRecord MakeAccountRecord(const NewAccountEntry& e) {
    // Zeroed at the start, so the bytes behind a short text are 0.
    AccountRecord r{};
    PutText(r, 0, 12, LowerAscii(e.account));
    PutText(r, 12, 11, e.password);
    PutText(r, 23, 21, e.yourName);
    PutText(r, 44, 19, e.identityNumber);
    PutText(r, 63, 16, e.phone);
    PutText(r, 79, 51, e.question1);
    // ButtonOKClick trims the answers only to test for emptiness and passes them on as typed, so
    // the trimming for the record happens here, before the cut.
    PutText(r, 130, 51, Trim(e.answer1));
    return r;
}

// The areas again join without gaps: 51, 102, 113 and 125 are running sums, and 125+16=141 is the
// record size.
AccountExtraRecord MakeAccountExtraRecord(const NewAccountEntry& e) {
    AccountExtraRecord r{};
    PutText(r, 0, 51, e.question2);
    PutText(r, 51, 51, Trim(e.answer2));
    PutText(r, 102, 11, e.birthDay);
    PutText(r, 113, 12, e.mobilePhone);
    PutText(r, 125, 16, Trim(e.qq));
    return r;
}

// Adds points for length, for the kinds of characters and for their combination. "abc123" gets 10
// for six bytes, 20 for differing digits, 10 for one letter case and 2 for digits with letters:
// 42, which ShowStrength puts in its lowest level.
uint8_t PasswordStrengthScore(std::string_view password, uint8_t previous) {
    if (password.empty()) return previous;
    int score = password.size() <= 4 ? 5 : password.size() <= 7 ? 10 : 25;
    bool digit = false, lower = false, upper = false, symbol = false, twoDigits = false;
    char firstDigit = 0;
    for (char c : password) {
        if (c >= '0' && c <= '9') {
            // Comparing with the first digit is enough: if no later digit differs from it, there
            // is just one digit value. "111" stays false, "112" turns true.
            if (digit && c != firstDigit) twoDigits = true;
            if (!digit) firstDigit = c;
            digit = true;
        } else if (c >= 'a' && c <= 'z') {
            lower = true;
        } else if (c >= 'A' && c <= 'Z') {
            upper = true;
        } else {
            // Whatever is not an ASCII digit or letter counts as a symbol, including a space and
            // bytes above 127.
            symbol = true;
        }
    }
    if (digit) score += twoDigits ? 20 : 10;
    if (lower && upper) score += 20;
    else if (lower || upper) score += 10;
    if (symbol) score += 25;
    const bool letters = lower || upper;
    // At most one bonus is added, so the strictest combination must be tested first. Digits with
    // symbols but no letters get none.
    if (digit && lower && upper && symbol) score += 5;
    else if (digit && letters && symbol) score += 3;
    else if (digit && letters) score += 2;
    // The highest sum is 25+20+20+25+5=95, and a non-empty password reaches at least 5+10=15, so
    // the cast loses nothing.
    return static_cast<uint8_t>(score);
}

// "1990/5/20" gives 1990, 5 and 20 and passes. "1990/5" leaves the day at 0 and fails, as does
// "1990/5/20/1", whose day part "20/1" is not a number. The day's limit is 31 whatever the month.
bool BirthDayAccepted(const std::string& text) {
    // year, month and day at "/"; the day takes the rest, and a part that is not a number counts as 0
    int parts[3] = {0, 0, 0};
    std::string_view rest = text;
    for (int i = 0; i < 3; ++i) {
        const size_t slash = i < 2 ? rest.find('/') : std::string_view::npos;
        const std::string_view part = rest.substr(0, slash);
        parts[i] = !part.empty() && IsAllDigits(part) ? StrToIntSafe(part, 0) : 0;
        // Must come before remove_prefix: npos + 1 wraps to 0, so the same text would be read
        // again as the next part.
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    const int year = parts[0], month = parts[1], day = parts[2];
    return year >= 1891 && year <= 2101 && month >= 1 && month <= 12 && day >= 1 && day <= 31 &&
           text != kDesignedBirthDay;
}

// The members are references bound to the controls that Add creates. C++ initialises them in the
// order of their declaration in the class, so a change of order has to be made there.
TFrmNewAccount::TFrmNewAccount(forms::FormManager& manager)
    : Form(manager),
      mainImage(Add<forms::Image>()),
      EditAccount(Add<forms::Edit>()),
      EditPassword(Add<forms::Edit>()),
      EditConfirm(Add<forms::Edit>()),
      EditYourName(Add<forms::Edit>()),
      EditPoer(Add<forms::Edit>()),
      EditBirthDay(Add<forms::Edit>()),
      EditQQ(Add<forms::Edit>()),
      Edit1(Add<forms::Edit>()),
      Edit2(Add<forms::Edit>()),
      ComboBox1(Add<forms::ComboBox>()),
      EditAnswer1(Add<forms::Edit>()),
      ComboBox2(Add<forms::ComboBox>()),
      EditAnswer2(Add<forms::Edit>()),
      RzLabel1(Add<forms::Label>()),
      RzLabel2(Add<forms::Label>()),
      Image8(Add<forms::Image>()),
      Image6(Add<forms::Image>()),
      Image7(Add<forms::Image>()),
      Image1(Add<forms::Image>()),
      Image2(Add<forms::Image>()),
      Image3(Add<forms::Image>()),
      Image4(Add<forms::Image>()),
      Image5(Add<forms::Image>()),
      Label1(Add<forms::Label>()),
      ButtonOK(Add<forms::Button>()),
      clButton(Add<forms::Button>()) {
    FrmNewAccount = this;
    SetBorderStyle(forms::BorderStyle::None);
    SetCaption(GbkText(u8"新建登录帐号"));
    // Centred in an area of 800 by 600: the left edge is 221 and the top 91.
    SetBounds((800 - 358) / 2, (600 - 417) / 2, 358, 417);
    mainImage.SetBounds(0, 0, 358, 417);
    // The window has no border to drag, so pressing the left button on the background moves it.
    mainImage.OnMouseDown = [this](window::MouseButton button, int, int, window::ShiftState) {
        if (button == window::MouseButton::Left) BeginMove();
    };
    struct Field {
        forms::Edit& edit;
        int x, y;
        size_t max;
    };
    // The limits fit the record areas: 11 for the account against 12 bytes with the length byte,
    // 18 for the identity number against 19. Ten two-byte characters of a name fill exactly 20
    // bytes. A limit raised here without a wider area makes PutText cut the text.
    const Field fields[] = {
        {EditAccount, 96, 31, 11}, {EditPassword, 96, 52, 10}, {EditConfirm, 96, 73, 10},
        {EditYourName, 128, 142, 10}, {EditPoer, 128, 163, 18}, {EditBirthDay, 128, 184, 10},
        {EditQQ, 128, 205, 13}, {Edit1, 128, 226, 15}, {Edit2, 128, 247, 11},
        {EditAnswer1, 96, 310, 20}, {EditAnswer2, 96, 354, 20},
    };
    for (const Field& f : fields) {
        f.edit.SetBounds(f.x, f.y, f.x == 96 ? 105 : 140, 18);
        f.edit.SetMaxLength(f.max);
    }
    EditPassword.SetPasswordChar('*');
    EditConfirm.SetPasswordChar('*');
    EditBirthDay.SetText(kDesignedBirthDay);
    for (forms::ComboBox* box : {&ComboBox1, &ComboBox2}) {
        for (const char8_t* q : kQuestions) box->AddItem(GbkText(q));
    }
    ComboBox1.SetBounds(96, 288, 200, 20);
    ComboBox1.SetItemIndex(0);
    ComboBox2.SetBounds(96, 332, 200, 20);
    // Differs from the first box's 0, so the form does not open with the equal questions that
    // ComboBox2Exit refuses.
    ComboBox2.SetItemIndex(1);

    RzLabel1.SetBounds(208, 32, 140, 14);
    RzLabel1.SetFontColor(forms::kSilver);
    RzLabel1.SetCaption(GbkText(u8"4～11位数字或字母"));
    RzLabel2.SetBounds(208, 54, 140, 14);
    RzLabel2.SetCaption(GbkText(u8"6～10位长度"));
    RzLabel2.SetVisible(false);
    Image8.SetBounds(204, 30, 16, 16);
    Image6.SetBounds(204, 52, 16, 16);
    Image7.SetBounds(204, 74, 16, 16);
    // The five bars lie on the same spot, so only one may be visible at a time.
    for (forms::Image* bar : {&Image1, &Image2, &Image3, &Image4, &Image5}) bar->SetBounds(204, 79, 80, 8);
    for (forms::Image* hidden : {&Image8, &Image6, &Image7, &Image1, &Image2, &Image3, &Image4, &Image5}) {
        hidden->SetVisible(false);
    }
    Label1.SetBounds(288, 76, 60, 14);
    ButtonOK.SetBounds(120, 384, 48, 20);
    ButtonOK.SetCaption(GbkText(u8"确定"));
    ButtonOK.OnClick = [this] { ButtonOKClick(); };
    clButton.SetBounds(192, 384, 48, 20);
    clButton.SetCaption(GbkText(u8"取消"));
    clButton.OnClick = [this] { clButtonClick(); };
    // The press stops the timer before the click arrives, so no tick in between can open a hint or
    // pull the focus away from the button.
    clButton.OnMouseDown = [this](window::MouseButton, int, int, window::ShiftState) { clButtonMouseDown(); };

    EditAccount.OnChange = [this] { EditAccountChange(); };
    EditAccount.OnExit = [this] { EditAccountExit(); };
    EditPassword.OnChange = [this] { EditPasswordChange(); };
    ComboBox2.OnExit = [this] { ComboBox2Exit(); };
    ChainEnter(EditAccount, EditPassword);
    ChainEnter(EditPassword, EditConfirm);
    ChainEnter(EditConfirm, EditYourName);
    ChainEnter(EditYourName, EditPoer);
    ChainEnter(EditPoer, EditBirthDay);
    ChainEnter(EditBirthDay, EditQQ);
    ChainEnter(EditQQ, Edit1);
    ChainEnter(Edit1, Edit2);
    // The chain of Enter keys pauses at the two boxes, because ChainEnter takes only edits as its
    // source; it resumes from the answer fields.
    ChainEnter(Edit2, ComboBox1);
    ChainEnter(EditAnswer1, ComboBox2);
    ChainEnter(EditAnswer2, ButtonOK);
    OnShow = [this] { FormShow(); };
    timer1_.SetOnTimer([this] { Timer1Timer(); });
}

TFrmNewAccount::~TFrmNewAccount() {
    if (FrmNewAccount == this) FrmNewAccount = nullptr;
}

// Enter moves on to the next field; Enter in the last answer works as OK.
void TFrmNewAccount::ChainEnter(forms::Edit& from, forms::Control& to) {
    // The lambda keeps a reference to the target control itself, so the target must live as long
    // as the edit's handler.
    from.OnKeyDown = [this, &to](uint16_t& key, window::ShiftState) {
        if (key != window::kVkReturn) return;
        key = 0;
        // The OK button is recognised by its address and pressed directly instead of receiving the
        // focus.
        if (&to == &ButtonOK) ButtonOKClick();
        else to.SetFocus();
    };
    from.OnKeyPress = [](std::string& c) {
        if (c == "\r") c.clear();
    };
}

void TFrmNewAccount::PrepareNew() {
    // Loaded on first use. After a failed load the picture is still empty, so the next opening
    // tries again.
    if (mainImage.GetPicture().Empty()) LoadBackground();
    ButtonOK.SetEnabled(true);
    // Identity number, birthday and both phone fields are not in this list and keep their text.
    for (forms::Edit* e : {&EditAccount, &EditPassword, &EditConfirm, &EditYourName, &EditAnswer1, &EditAnswer2, &EditQQ}) {
        e->SetText("");
    }
}

void TFrmNewAccount::OpenNew() {
    PrepareNew();
    ShowModal();
}

// The background carries the fields' captions; it is an interface picture file of the client folder.
// Without a readable one the form shows its fields on the plain window.
void TFrmNewAccount::LoadBackground() {
    // 8 << 20 is 8,388,608 bytes, the ceiling given to the reader.
    constexpr uint64_t kMaxBackgroundBytes = uint64_t{8} << 20;
    const std::optional<std::string> bytes = fs::ReadWholeFile(fs::ResolvePath(kBackgroundFile), kMaxBackgroundBytes);
    if (!bytes) return;
    image::DecodeResult decoded =
        image::DecodePicture({reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()});
    if (!decoded.Ok()) return;
    mainImage.SetPicture({decoded.picture.width, decoded.picture.height, std::move(decoded.picture.pixels)});
}

void TFrmNewAccount::FormShow() { timer1_.SetEnabled(true); }

// An empty text means no box, only the focus. The box comes first so that the focus ends up on the
// field.
void TFrmNewAccount::Fail(const std::string& gbkText, forms::Control& field) {
    if (!gbkText.empty()) ShowHintBox(gbkText);
    field.SetFocus();
}

void TFrmNewAccount::ButtonOKClick() {
    const uint32_t now = sys::TickMs();
    // Unsigned subtraction stays right when the tick counter wraps: from 4294967000 to 1000 it
    // gives 1296 ms. okClicked_ keeps the first press from being measured against the initial 0.
    if (okClicked_ && now - okTick_ < kOkRepeatMs) return ShowHintBox(GbkText(u8"请稍候再点确定！！！"));
    okClicked_ = true;
    // Set before the checks, so a press that fails one of them starts the waiting time too; a
    // press refused for coming too early does not extend it.
    okTick_ = now;

    EditAccount.SetText(Trim(EditAccount.Text()));
    EditYourName.SetText(Trim(EditYourName.Text()));
    // The first failed check ends the press with the focus on its field, before anything is sent.
    if (EditAccount.Text().size() < 4) return Fail(GbkText(u8"登录帐号的长度必须大于3位."), EditAccount);
    // The password is checked here as well: the timer's checks do not run when OK is reached by Enter.
    if (EditPassword.Text().size() < 6) return Fail(GbkText(u8"密码长度不足6位!"), EditPassword);
    if (EditConfirm.Text() != EditPassword.Text()) return Fail(GbkText(u8"二次输入的密码不匹配!"), EditConfirm);
    if (EditYourName.Text().empty()) return Fail(GbkText(u8"请输入你的姓名."), EditYourName);
    if (EditPoer.Text().size() != 15 && EditPoer.Text().size() != 18) {
        return Fail(GbkText(u8"请输入15或18位的身份证号."), EditPoer);
    }
    // Gives no message; the player only sees the focus return to the birthday.
    if (!BirthDayAccepted(EditBirthDay.Text())) return Fail({}, EditBirthDay);
    if (EditQQ.Text().empty()) return Fail(GbkText(u8"QQ号不能为空!"), EditQQ);
    if (Edit1.Text().empty()) return Fail(GbkText(u8"固定电话号不能为空!"), Edit1);
    if (Edit2.Text().empty()) return Fail(GbkText(u8"手机号不能为空!"), Edit2);
    if (Trim(EditAnswer1.Text()).empty()) return Fail(GbkText(u8"答案1不能为空!"), EditAnswer1);
    if (Trim(EditAnswer2.Text()).empty()) return Fail(GbkText(u8"答案2不能为空!"), EditAnswer2);

    // Filled by position, and all members are strings, so the compiler would not notice two
    // swapped values. The order must follow NewAccountEntry: Edit1 is phone, Edit2 is mobilePhone.
    NewAccountEntry entry{EditAccount.Text(), EditPassword.Text(), EditYourName.Text(), EditPoer.Text(),
                          Edit1.Text(),       ComboBox1.Text(),    EditAnswer1.Text(),  ComboBox2.Text(),
                          EditAnswer2.Text(), EditBirthDay.Text(), Edit2.Text(),        EditQQ.Text()};
    AccountRecord record = MakeAccountRecord(entry);
    AccountExtraRecord extra = MakeAccountExtraRecord(entry);
    // The call must be finished with both records when it returns, because they are zeroed below.
    if (frmMain) frmMain->LoginArea().SendNewAccountRecords(record, extra);
    WipeText(entry.password);
    WipeText(entry.answer1);
    WipeText(entry.answer2);
    std::fill(record.begin(), record.end(), uint8_t(0));
    std::fill(extra.begin(), extra.end(), uint8_t(0));
    for (forms::Edit* secret : {&EditPassword, &EditConfirm, &EditAnswer1, &EditAnswer2}) secret->SetText("");
    // The password field is empty by now, and a tick would move the focus to it, so the timer
    // stops before the form closes.
    timer1_.SetEnabled(false);
    Close();
}

void TFrmNewAccount::clButtonClick() {
    // A true answer from the hook ends the application. With no hook or a false answer the form
    // closes and Form7 is shown instead.
    if (NativeHooks.msgDlg && NativeHooks.msgDlg()) {
        if (app::Application* application = app::Application::Current()) application->Terminate();
        return;
    }
    timer1_.SetEnabled(false);
    Close();
    if (Form7) Form7->Show();
}

void TFrmNewAccount::EditAccountChange() {
    RzLabel1.SetVisible(true);
    RzLabel1.SetCaption(GbkText(u8"4～11位数字或字母"));
    // A changed name is no longer the one that was checked, so its mark goes until AccountNameFree
    // sets it again.
    Image8.SetVisible(false);
    const std::string& text = EditAccount.Text();
    // True for an empty text as well, so emptying the field below cannot raise the message a
    // second time.
    if (std::all_of(text.begin(), text.end(), IsAsciiAlnum)) return;
    ShowHintBox(GbkText(u8"请勿使用非法字符！帐号只能是数字或字母！"));
    EditAccount.SetText("");
}

void TFrmNewAccount::EditAccountExit() {
    // Names shorter than 4 bytes, which OK refuses anyway, cause no request.
    if (EditAccount.Text().size() > 3 && frmMain) frmMain->LoginArea().SendAccountNameCheck(EditAccount.Text());
}

void TFrmNewAccount::EditPasswordChange() {
    // The old confirmation was typed for the previous password, so it has to be entered again.
    EditConfirm.SetText("");
    Image7.SetVisible(false);
    Image6.SetVisible(false);
    RzLabel2.SetVisible(true);
    StrengthScore = PasswordStrengthScore(EditPassword.Text(), StrengthScore);
}

void TFrmNewAccount::ComboBox2Exit() {
    // Both boxes hold the same list, so equal text means the same question.
    if (ComboBox2.Text() != ComboBox1.Text()) return;
    ShowHintBox(GbkText(u8"请勿选择相同密保问题!"));
    ComboBox2.SetFocus();
}

void TFrmNewAccount::AccountNameFree() {
    // Mark and label overlap on the form, so one is hidden whenever the other is shown.
    RzLabel1.SetVisible(false);
    Image8.SetVisible(true);
}

void TFrmNewAccount::AccountNameTaken() {
    Image8.SetVisible(false);
    RzLabel1.SetVisible(true);
    RzLabel1.SetCaption(GbkText(u8"此帐号已被注册！"));
    // With the focus here the timer returns at once and leaves the player free to type another
    // name.
    EditAccount.SetFocus();
}

void TFrmNewAccount::ShowStrength() {
    for (forms::Image* bar : {&Image1, &Image2, &Image3, &Image4, &Image5}) bar->SetVisible(false);
    struct Level {
        int upTo;
        forms::Image* bar;
        const char8_t* word;
        forms::Colour colour;
    };
    // Ordered by rising limit, because the first row whose limit is not below the score wins: 79
    // takes the second row, 80 the third. Image2 is absent, as Timer1Timer uses it for a password
    // that is too short.
    const Level levels[] = {
        {59, &Image3, u8"差", 0xCD0508},
        {79, &Image4, u8"一般", 0xFE6C09},
        {89, &Image5, u8"强", 0x3568B9},
        {100, &Image1, u8"极佳", 0x2DB02C},
    };
    if (StrengthScore < 1) return;
    for (const Level& level : levels) {
        if (StrengthScore > level.upTo) continue;
        level.bar->SetVisible(true);
        Label1.SetVisible(true);
        Label1.SetCaption(GbkText(level.word));
        Label1.SetFontColor(level.colour);
        return;
    }
}

// Keeps the order account, password, confirmation while the player moves between the fields.
void TFrmNewAccount::Timer1Timer() {
    // While the account is being edited no rule is applied, so it may be empty or short for the
    // moment.
    if (!Visible() || EditAccount.Focused()) return;
    if (EditAccount.Text().empty()) return EditAccount.SetFocus();
    if (EditAccount.Text().size() < 4) {
        // Stopped while the box is open, so a tick cannot raise the same message again.
        timer1_.SetEnabled(false);
        ShowHintBox(GbkText(u8"帐号长度最少为4位."));
        EditAccount.SetFocus();
        timer1_.SetEnabled(true);
        return;
    }
    const std::string& password = EditPassword.Text();
    if (!EditPassword.Focused() && password.size() < 6) return EditPassword.SetFocus();
    if (EditPassword.Focused()) {
        if (password.size() >= 6) {
            // The mark is still there from an earlier visit and the password is unchanged since;
            // EditPasswordChange removes it and so brings the meter back.
            if (Image6.Visible()) return;
            ShowStrength();
        } else {
            Image3.SetVisible(false);
            Image2.SetVisible(true);
            RzLabel2.SetVisible(true);
            RzLabel2.SetFontColor(forms::kSilver);
            RzLabel2.SetCaption(GbkText(u8"6～10位长度"));
            Image6.SetVisible(false);
            if (!password.empty()) {
                Label1.SetVisible(true);
                Label1.SetCaption(GbkText(u8"长度不足"));
                Label1.SetFontColor(forms::kSilver);
            }
        }
    }
    // The field has been left with a long enough password, so the mark takes the place of hint and
    // meter.
    if (!EditPassword.Focused() && password.size() > 5) {
        RzLabel2.SetVisible(false);
        Image6.SetVisible(true);
        for (forms::Image* bar : {&Image1, &Image2, &Image3, &Image4, &Image5}) bar->SetVisible(false);
        Label1.SetVisible(false);
    }
    const std::string& confirm = EditConfirm.Text();
    // Waits until neither password field has the focus, so a half-typed confirmation causes no
    // message.
    if (!confirm.empty() && !EditConfirm.Focused() && !EditPassword.Focused() && !password.empty() &&
        confirm != password) {
        timer1_.SetEnabled(false);
        Image7.SetVisible(false);
        ShowHintBox(GbkText(u8"两次输入的密码不一致."));
        // Emptied so that the next tick finds nothing to compare and does not repeat the message.
        EditConfirm.SetText("");
        EditConfirm.SetFocus();
        timer1_.SetEnabled(true);
        return;
    }
    // Set anew on each tick that gets this far, so the mark also disappears when the texts stop
    // matching.
    Image7.SetVisible(!confirm.empty() && confirm == password);
}

}  // namespace vq
