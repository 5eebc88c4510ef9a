#pragma once

#include "SkinNames.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class QWidget;
class TSkinFile;
class TSkinStyle;

// Draws windows and their controls with a skin: a skin file (TSkinFile) read
// once, a style (TSkinStyle) that draws each control the engine gives a look,
// and the frames of TSkinFrame. The engine decides the look once per control,
// when Qt polishes it, from its class: the engine's own table of Qt classes
// first, then the table of other classes, walking up the class hierarchy. It
// hands the look to the skin's style, which keeps it as a SkinLook, and gives
// the control that style; a control keeps
// Qt's own style when its kind is not among those to skin or its Tag equals
// the disabling tag. A window it frames has the look SkinLook::Window. The
// engine lives as long as the form it was made for; controls it skinned that
// outlive it get Qt's style back.
class TSkinEngine : public QObject
{
    Q_OBJECT

public:
    // What the engine draws, as a form's TSkinData gives it.
    struct Configuration
    {
        QString skin; // resource holding the skin file
        int disableTag = SkinDefaults::DisableTag; // controls with this Tag keep Qt's own look
        QStringList controls; // kinds to skin: xcButton, xcEdit, ...
        QStringList options; // xoCaptionButtonHint, xoToolbarBK, ...
        bool wholeApplication = true; // every window, or only the form's
        QStringList otherClasses; // "ClassName=kind" lines
    };

    // Skins form at once and, with wholeApplication, every window the program
    // shows from now on. Throws EComponentError when the skin cannot be read
    // or names something the engine does not know.
    TSkinEngine(const Configuration &configuration, QWidget *form, QObject *parent = nullptr);
    ~TSkinEngine() override;

    // Works out the look the skin gives widget: SkinLook::None when it keeps
    // Qt's own.
    SkinLook ChooseLook(const QWidget *widget) const;

    // A kind of control the engine tells apart (defined in the source).
    struct Kind;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const Kind *kindOf(const QWidget *widget) const;
    bool inScope(const QWidget *widget) const;
    bool wantsFrame(const QWidget *window) const;
    void giveLook(QWidget *widget) const;
    void frame(QWidget *window) const;

    QPointer<QWidget> m_form;
    std::shared_ptr<const TSkinFile> m_skin;
    TSkinStyle *m_style = nullptr;
    QHash<QByteArray, const Kind *> m_otherClasses;
    quint32 m_controls = 0;
    int m_disableTag = SkinDefaults::DisableTag;
    bool m_captionHints = false;
    bool m_toolbarBackground = false;
    bool m_wholeApplication = true;
};
