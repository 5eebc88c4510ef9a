#pragma once

#include "SkinFile.h"

#include <QHash>
#include <QPointer>
#include <QProxyStyle>

#include <memory>

class QPainter;

// Draws controls with a skin: a style over Fusion that the skin engine gives
// each control it skins (and no other), reading the control's look from its
// "skin" property and every colour, size and image from the skin file. Parts
// of a control the skin says nothing about are Fusion's.
class TSkinStyle : public QProxyStyle
{
    Q_OBJECT

public:
    explicit TSkinStyle(std::shared_ptr<const TSkinFile> skin);

    // The look a control is drawn with (the engine's "skin" property).
    static QByteArray LookOf(const QWidget *widget);
    // Paints part of the skin in states over rect: background, border and
    // corners, as every boxed part is drawn.
    static void DrawBox(QPainter *painter, const QRect &rect, const TSkinFile &skin, QStringView part,
                        TSkinFile::States states);
    // The skin's states for a style option's state.
    static TSkinFile::States StatesOf(QStyle::State state);

    void polish(QWidget *widget) override;
    void unpolish(QWidget *widget) override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override;
    QRect subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                         const QWidget *widget = nullptr) const override;
    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex *option, const QPoint &pos,
                                     const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;

private:
    const TSkinFile &skin() const noexcept { return *m_skin; }
    // The look of a control this style polished, from a table rather than
    // its property: the style asks for it for every part it measures or
    // draws.
    QByteArray lookOf(const QWidget *widget) const;
    void drawText(QPainter *painter, const QRect &rect, int flags, const QString &text, const QColor &colour) const;
    void drawImage(QPainter *painter, const QRect &rect, const QImage &image) const;

    std::shared_ptr<const TSkinFile> m_skin;
    // The controls polished with a look; the guard tells a control that is
    // gone from a new one at the same address.
    QHash<const QWidget *, std::pair<QPointer<const QWidget>, QByteArray>> m_looks;
};
