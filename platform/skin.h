#pragma once

#include "components.h"

#include <QString>
#include <QStringList>

class TSkinEngine;

// The skin of a form, declared in its stored layout. It holds the settings
// that say what is drawn with the skin; the skin itself (SkinStream) is data
// in the program's resources: a Qt style sheet naming its images there. Once
// the layout is loaded, an active skin draws the form's frame and controls,
// and with SkinFormtype sfMainform every window the program opens; see
// TSkinEngine for how a control's look is chosen.
class TSkinData : public TComponent
{
    Q_OBJECT
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    Q_PROPERTY(int DisableTag READ DisableTag WRITE SetDisableTag)
    Q_PROPERTY(QString SkinControls READ SkinControls WRITE SetSkinControls)
    Q_PROPERTY(QString Options READ Options WRITE SetOptions)
    Q_PROPERTY(QString SkinFormtype READ SkinFormtype WRITE SetSkinFormtype)
    Q_PROPERTY(bool MenuUpdate READ MenuUpdate WRITE SetMenuUpdate)
    Q_PROPERTY(bool MenuMerge READ MenuMerge WRITE SetMenuMerge)
    Q_PROPERTY(QString Version READ Version WRITE SetVersion)
    Q_PROPERTY(QString SkinStore READ SkinStore WRITE SetSkinStore)
    Q_PROPERTY(QString SkinStream READ SkinStream WRITE SetSkinStream)
    Q_PROPERTY(QStringList Skin3rd READ Skin3rd WRITE SetSkin3rd)

public:
    explicit TSkinData(QWidget *parent = nullptr);
    ~TSkinData() override;

    // Called by the form once its whole layout is read: an active skin
    // installs itself on the form then. Throws EComponentError when the skin
    // cannot be read or the settings name a kind or option it does not have.
    void Loaded() override;

    bool Active() const noexcept { return m_active; }
    void SetActive(bool active) { m_active = active; }
    int DisableTag() const noexcept { return m_disableTag; }
    void SetDisableTag(int tag) { m_disableTag = tag; }
    const QString &SkinControls() const noexcept { return m_skinControls; }
    void SetSkinControls(const QString &kinds) { m_skinControls = kinds; }
    const QString &Options() const noexcept { return m_options; }
    void SetOptions(const QString &options) { m_options = options; }
    const QString &SkinFormtype() const noexcept { return m_skinFormtype; }
    void SetSkinFormtype(const QString &type) { m_skinFormtype = type; }
    bool MenuUpdate() const noexcept { return m_menuUpdate; }
    void SetMenuUpdate(bool value) { m_menuUpdate = value; }
    bool MenuMerge() const noexcept { return m_menuMerge; }
    void SetMenuMerge(bool value) { m_menuMerge = value; }
    // Display values only: recorded in the layout, ignored when loading.
    QString Version() const { return {}; }
    void SetVersion(const QString &) {}
    QString SkinStore() const { return {}; }
    void SetSkinStore(const QString &) {}
    const QString &SkinStream() const noexcept { return m_skinStream; }
    void SetSkinStream(const QString &resource) { m_skinStream = resource; }
    const QStringList &Skin3rd() const noexcept { return m_skin3rd; }
    void SetSkin3rd(const QStringList &lines) { m_skin3rd = lines; }

private:
    bool m_active = false;
    int m_disableTag = 99;
    QString m_skinControls;
    QString m_options;
    QString m_skinFormtype;
    bool m_menuUpdate = true;
    bool m_menuMerge = false;
    QString m_skinStream;
    QStringList m_skin3rd;
    TSkinEngine *m_engine = nullptr;
};
