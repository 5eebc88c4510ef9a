#pragma once

#include "Components.h"
#include "SkinNames.h"

#include <QString>
#include <QStringList>

class TSkinEngine;

// The skin of a form, declared in its stored layout. It holds the settings
// that say what is drawn with the skin; the skin itself (SkinStream) is a
// skin file in the program's resources (TSkinFile, docs/skin.md). Once
// the layout is loaded, an active skin draws the form's frame and controls,
// and with SkinFormtype sfMainform every window the program opens; see
// TSkinEngine for how a control's look is chosen. The layout's other settings
// of a skin (MenuUpdate, MenuMerge, Version, SkinStore) stay plain dynamic
// properties: the window has no menu to update or merge, and the last two
// only record where the skin came from.
class TSkinData : public TComponent
{
    Q_OBJECT
    Q_PROPERTY(bool Active MEMBER m_active)
    Q_PROPERTY(int DisableTag MEMBER m_disableTag)
    Q_PROPERTY(QString SkinControls MEMBER m_skinControls)
    Q_PROPERTY(QString Options MEMBER m_options)
    Q_PROPERTY(QString SkinFormtype MEMBER m_skinFormtype)
    Q_PROPERTY(QString SkinStream MEMBER m_skinStream)
    Q_PROPERTY(QStringList Skin3rd MEMBER m_skin3rd)

public:
    explicit TSkinData(QWidget *parent = nullptr);
    ~TSkinData() override;

    // Called by the form once its whole layout is read: an active skin
    // installs itself on the form then. Throws EComponentError when the skin
    // cannot be read or the settings name a kind or option it does not have.
    void Loaded() override;

private:
    bool m_active = false;
    int m_disableTag = SkinDefaults::DisableTag;
    QString m_skinControls;
    QString m_options;
    QString m_skinFormtype;
    QString m_skinStream;
    QStringList m_skin3rd;
    TSkinEngine *m_engine = nullptr;
};
