#pragma once

#include "SkinFile.h"

#include <QMargins>
#include <QPixmap>
#include <QPoint>
#include <QWidget>

#include <memory>
#include <optional>

class QAction;
class QLabel;
class QMenu;

// A button of the caption bar. Like the desktop's own caption buttons it is
// part of the frame, not a control of the window: it takes no focus and is
// left out of the tab chain (Alt+Space and Alt+F4 reach the same commands).
// Assistive technology still sees it as a push button, named by its
// accessibleName, whose press action clicks it, as desktops that draw their
// caption inside the window do. It paints itself from its part of the skin
// (caption.icon, caption.minimize, caption.close), glyph included, hovered
// and pressed; the window's icon, when it shows one, is painted over that.
class TSkinCaptionButton : public QWidget
{
    Q_OBJECT

public:
    // What a click does, as assistive technology is told: run a command, open
    // a menu, or nothing (an icon only shown).
    enum class Kind { Command, Menu, Picture };

    // A button called name, drawn as part of the skin.
    TSkinCaptionButton(const QString &name, SkinPart part, Kind kind, std::shared_ptr<const TSkinFile> skin,
                       QWidget *parent = nullptr);

    Kind ButtonKind() const noexcept { return m_kind; }
    // Held down, by the mouse or a press that does not come from it.
    bool IsDown() const noexcept { return m_down; }
    void SetPixmap(const QPixmap &pixmap);
    // Shows the button pressed for a moment, then clicks it: a press that does
    // not come from the mouse, as a push button's animateClick().
    void AnimateClick();

Q_SIGNALS:
    void Clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void setDown(bool down);

    std::shared_ptr<const TSkinFile> m_skin;
    SkinPart m_part;
    QPixmap m_pixmap;
    Kind m_kind = Kind::Command;
    bool m_down = false;
};

// The caption bar a skin draws in place of the desktop's: the window's icon,
// which opens the system menu, its title, and the minimise and close buttons
// its window flags ask for. Dragging the bar moves the window. Every look
// (height, colours, glyphs) comes from the skin file.
class TSkinCaption : public QWidget
{
    Q_OBJECT

public:
    // buttonHints: the caption buttons say what they do in a tooltip.
    TSkinCaption(QWidget *window, Qt::WindowFlags flags, bool buttonHints, std::shared_ptr<const TSkinFile> skin);

    // The menu the window's icon opens (minimise, close), made on first use.
    QMenu *SystemMenu();
    // Shows the window's current title and icon, greyed while it is inactive.
    void FollowWindow();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    TSkinCaptionButton *addButton(const QString &name, SkinPart part, const QString &text, bool buttonHints);
    void openSystemMenu();

    std::shared_ptr<const TSkinFile> m_skin;
    QWidget *m_window = nullptr;
    TSkinCaptionButton *m_icon = nullptr;
    QLabel *m_title = nullptr;
    QAction *m_minimize = nullptr;
    QAction *m_close = nullptr;
    QMenu *m_systemMenu = nullptr;
    QPoint m_dragOffset;
    bool m_dragging = false;
    // Whether the caption shows its window active; unset until it first shows it.
    std::optional<bool> m_active;
};

// The frame a skin draws inside a top-level window, in place of the
// desktop's: the window's border and background under all its controls, and
// its caption bar. The window becomes frameless, and the frame becomes its
// contents margins, so that its client area is contentsRect(); a window whose
// controls are placed by hand grows by the frame, so that its client area
// keeps its size. The border's width and colours and the caption's height
// are the skin's (its parts frame and caption). A dialog opens centred over
// the window it belongs to, whole on that window's screen.
class TSkinFrame : public QWidget
{
    Q_OBJECT

public:
    // Frames window, which may be shown already but has no frame of its own yet.
    TSkinFrame(QWidget *window, bool captionButtonHints, std::shared_ptr<const TSkinFile> skin);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void makeFrameless();
    void makeRoom();
    void placeFrame();
    void placeOverOwner();

    std::shared_ptr<const TSkinFile> m_skin;
    QWidget *m_window = nullptr;
    TSkinCaption *m_caption = nullptr;
    QMargins m_margins;
    // Whether the frame shows its window active.
    bool m_active = false;
};
