#pragma once
// The guild window: the guild's name, its stars with the honour hint, the player's contribution
// points and one scrolling page of text lines: the home page (notice, hostile and allied guilds,
// donatable items), the member list by rank, or the guild chat log. Its buttons ask for the pages,
// manage members and alliances, open the notice and rank editors, the guild storage and the log.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/DialogWindow.h"
#include "engine/EngVorn3WinCtl.h"

namespace vq {

class TGroupGuildArea;

// One line of the guild window's page; a heading starts with the character 7 and is drawn white.
struct TGuildLine {
    std::string text;
    bool heading = false;
    friend bool operator==(const TGuildLine&, const TGuildLine&) = default;
};

class TGuildWindow : public TDialogWindow {
public:
    explicit TGuildWindow(TFrmDlg& form);

    void Bind() override;
    void PlaceControls() override;
    void AddPictures(std::vector<ImageRow>& rows) const override;
    void ResetForPlay() override;
    void Close() override;

    // Message 753: lays out the home page (fields cut at CR) and opens the window.
    void ShowHomePage(const std::string& text);
    // Message 756: lays out the member list (fields cut at "/").
    void ShowMemberList(const std::string& text);
    // The guild chat log (GuildChatLog.cpp): the received lines the chat page shows. A line appended to
    // a log grown past kMaxGuildChatLines makes it lose its 101 oldest lines.
    static constexpr size_t kMaxGuildChatLines = 500;
    std::vector<std::string> GuildChatLog;
    void AddGuildChatLine(const std::string& text);
    // The storage opens over the page: the shown and the saved lines are emptied.
    void ClearLines();

    void OpenGuildDialog();
    void DGuildDlgDirectPaint();
    // The star hint (x, y relative to the window; mouseX, mouseY on the screen).
    void DGuildDlgMouseMove(int x, int y, int mouseX, int mouseY);
    void DGDUpClick();
    void DGDDownClick();
    void DGDHomeClick();
    void DGDListClick();
    void DGDChatClick();
    void DGDCloseClick();
    void DGDAddMemClick();
    void DGDDelMemClick();
    void DGDAllyClick();
    void DGDBreakAllyClick();
    void DGDRecordClick();
    // The storage and log buttons: the picture before theirs and a shifted caption while pressed.
    void DGDStroageDirectPaint(engine::TEngDConTrol* sender, const std::string& caption);

    // The stars and the next honour limit of an honour; also sets the daily claim limit.
    struct Stars {
        std::string text;
        uint32_t nextLimit = 0;
    };
    static Stars StarsFor(uint32_t honour);
    // The manager's storage heading: "共%d页" with the storage's page count (its capacity, 48 items a
    // page).
    static std::string StorageCapacityText();

    // The local calendar time now: the log query's dates start at today (a test sets its own).
    std::function<int64_t()> Now;

    std::string GuildName;
    std::vector<TGuildLine> GuildShownLines;
    std::vector<TGuildLine> GuildSavedLines;
    std::vector<std::string> GuildNoticeLines;
    std::vector<std::string> GuildGradeLines;
    bool GuildChatPage = false;
    int32_t GuildTopLine = 0;

private:
    // The guild chat log has a new line: the chat page shows the log anew.
    void ChatLogChanged();
    // The management buttons, shown only to a manager.
    std::vector<engine::TEngDButton*> ManagementButtons() const;
    // Hides both storage panes and the storage tabs.
    void HideStorage();
    // A query button: behind the 3 s guard, the request, back to the first line of a text page.
    void QueryPage(void (TGroupGuildArea::*send)());
    // Asks for a name; "" when nothing was typed.
    std::string AskName(const std::string& prompt);
};

}  // namespace vq
