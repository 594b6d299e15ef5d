#pragma once
// What a message area is made with. An area (core/ClMain<Area>.h) owns the arms the routing table
// names, its requests and the state only it uses; the main form makes it, owns it and gives it out by
// an accessor (`frmMain->MeridianArea()`).
#include <cstdint>
#include <string>

namespace vq {

class TFrmDlg;
class TfrmMain;

// The game connection as the areas send on it.
class IGameLink {
public:
    // "#" + counter + payload + "!" on the game socket, nothing while it is closed; mode 2 writes the
    // counter modulo 10.
    virtual void SendFrame(const std::string& payload, int counterMode) = 0;
    // A request of five numbers and no body.
    virtual void SendRequest(uint16_t ident, int32_t recog, int32_t param, int32_t tag, int32_t series) = 0;
    // The session number every request header carries.
    virtual int32_t SessionNumber() const = 0;

protected:
    ~IGameLink() = default;
};

struct AreaContext {
    IGameLink& link;
    // The services that stay on the main form: the screens, the life cycle, the unhandled-message log.
    TfrmMain& form;
    // The dialog form's slot: the dialog form is made after the main form and freed before it, so an
    // area reads the slot at each use (nullptr while there is none).
    TFrmDlg* const& dialogs;
};

// The base of every area: keeps what it was made with.
class TMessageArea {
public:
    TMessageArea(const TMessageArea&) = delete;
    TMessageArea& operator=(const TMessageArea&) = delete;

protected:
    explicit TMessageArea(const AreaContext& context)
        : link_(context.link), form_(context.form), dialogs_(context.dialogs) {}
    ~TMessageArea() = default;

    TFrmDlg* Dialogs() const { return dialogs_; }
    // The payload of a request with a text body: with no numbers, or with Recog and Param.
    std::string TextRequest(uint16_t ident, const std::string& text) const;
    std::string TextRequest(uint16_t ident, int32_t recog, int32_t param, const std::string& text) const;

    IGameLink& link_;
    TfrmMain& form_;

private:
    TFrmDlg* const& dialogs_;
};

}  // namespace vq
