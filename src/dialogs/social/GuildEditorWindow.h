#pragma once
// The guild notice and rank editor: a modal window with a multi-line text drawn by the engine, opened
// by the guild window's two edit buttons. OK joins the lines with carriage returns and sends the text
// (the notice at most 4000 bytes, the ranks at most 5000, cut on a character boundary); the close
// button drops the edit.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/DialogWindow.h"
#include "engine/EngVorn3WinCtl.h"

namespace vq {

class TGroupGuildArea;

class TGuildEditorWindow : public TDialogWindow {
public:
    using TDialogWindow::TDialogWindow;

    void Bind() override;
    void PlaceControls() override;
    void AddPictures(std::vector<ImageRow>& rows) const override;
    void ResetForPlay() override;
    void Close() override;

    void DGDEditNoticeClick();
    void DGDEditGradeClick();
    // The modal editor over the lines; returns when it closes (or the program ends).
    void OpenEditor(const std::vector<std::string>& lines);
    void DGuildEditNoticeDirectPaint();
    // A click at (x, y) relative to the window: inside the text it places the caret, elsewhere the
    // stored lines come back (what was typed is dropped).
    void DGuildEditNoticeClick(int x, int y);
    void DGEOkClick();
    void DGECloseClick();
    // Typing: a byte of text, and the editing keys (Enter, Backspace, Delete, arrows, Home, End).
    void MemoKeyPress(char key);
    void MemoKeyDown(uint16_t key);

    // The notice: each line and CR, an empty line a blank and CR. The ranks: each line and CR.
    static std::string JoinNotice(const std::vector<std::string>& lines);
    static std::string JoinRanks(const std::vector<std::string>& lines);

    uint8_t GuildEditorMode = 0;
    std::string GuildEditorTitle;
    // The text being edited, one entry per line, and the caret (line, byte in the line).
    std::vector<std::string> MemoLines;
    size_t CaretLine = 0;
    size_t CaretColumn = 0;

private:
    void LoadStoredLines();
    // Sends the joined text, cut to `limit` bytes after the box `tooLong` when longer.
    void SendJoined(std::string text, size_t limit, const char8_t* tooLong,
                    void (TGroupGuildArea::*send)(const std::string&));
};

}  // namespace vq
