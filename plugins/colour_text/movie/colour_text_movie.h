#pragma once

// The effect movie: the component that animates a multi-colour text for the movie effects. It is
// driven by the same calls as a movie control: the text arrives as external-interface requests
// (SetStyle -12 / -1 / -2, InsetNewline, SetFrameRate), a style is chosen on the main timeline
// (GotoFrame) and its clip is moved and stopped by target (TGotoFrame, TStopPlay,
// TCurrentFrame). Once started, it announces its styles with the command "GetStyle", whose
// arguments list "N:NAME," per style (N = period << 16 | frame); NAME is the clip's target and a
// language key. Every frame is drawn from the text and the clip's frame alone: nothing depends
// on time, and the glyphs come from the program's own fonts.
//
// User-interface thread only.

#include "lxedit/rtf/rich_document.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace colour_text {

class EffectMovie
{
public:
    // The movie's commands (the FSCommand event): command and arguments.
    using CommandHandler = std::function<void(const QString& command, const QString& arguments)>;

    void setCommandHandler(CommandHandler handler) { m_onCommand = std::move(handler); }

    // Starts the movie, which then announces its styles. True once started.
    bool start();
    bool isStarted() const { return m_started; }
    // The arguments of the movie's "GetStyle" command.
    static QString StyleList();

    // The control's loaded flag: set by the owner once the movie's style list has arrived.
    bool isLoaded() const { return m_loaded; }
    void setLoaded(bool loaded) { m_loaded = loaded; }

    // The control's window, whose size the movie is drawn at.
    void setWindowSize(QSize size);
    QSize windowSize() const { return m_windowSize; }
    void setScaleMode(int mode) { m_scaleMode = mode; }

    // An external-interface request; the reply is "<undefined/>" for a request the movie knows,
    // empty for one it does not (the text then stays as it was).
    QString CallFunction(const QString& request);

    // The main timeline, frames counted from 0; a style's frame selects it and plays its clip.
    void GotoFrame(int frame);
    int CurrentFrame() const { return m_mainFrame; }
    void TGotoFrame(const QString& target, int frame);
    void TStopPlay(const QString& target);
    int TCurrentFrame(const QString& target) const;
    void Play() { m_playing = true; }
    void Stop() { m_playing = false; }
    // One frame of playing time: a playing clip moves on, back to its start after its last frame.
    void advance();

    // The current view drawn into `bounds` of `picture`.
    void draw(QImage& picture, const QRect& bounds) const;

    // The text as the last finished hand-over left it.
    const RichDocument& text() const { return m_text; }

private:
    struct Clip
    {
        int style = -1; // index into the movie's styles, -1 for none
        int frame = 0;
        bool stopped = false;
    };

    void handleSetStyle(const QStringList& arguments);
    // The text laid out at the window's size, kept until the text or the size changes: every
    // frame of a clip moves the same picture.
    const QImage& textPicture() const;
    QImage composeView() const;

    CommandHandler m_onCommand;
    bool m_started = false;
    bool m_loaded = false;
    bool m_playing = false;
    int m_scaleMode = 0;
    QSize m_windowSize{2, 2};
    int m_mainFrame = 0;
    Clip m_clip;
    RichDocument m_pending;
    RichDocument m_text;
    mutable QImage m_textPicture;
};

} // namespace colour_text
