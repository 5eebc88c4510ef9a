/*
 * Declares the style a skin engine installs on the controls it skins: a QProxyStyle that shares
 * ownership of one read-only skin file and keeps, per widget, the look the engine chose. The order
 * of calls is fixed: SetLook records a widget's look before the widget takes the style, polish
 * then sets the widget up from that record, and unpolish later drops it. Each public Qt override
 * has private member functions behind it whose signatures match one of four member-pointer aliases
 * (Drawing, Sizing, ElementRect, ControlRect). Functions of one kind can therefore be held and
 * called alike, whatever element they serve.
 */
#pragma once

#include "SkinFile.h"

#include <QHash>
#include <QPointer>
#include <QProxyStyle>

#include <memory>
#include <optional>

// Only pointers to QPainter appear in this header, so a forward declaration is enough; the full
// definition is needed only where drawing is done.
class QPainter;

// Draws controls with a skin: a style over Fusion that the skin engine gives
// each control it skins (and no other), with the look it chose for it, which
// the style keeps until it unpolishes the control; every
// colour, size and image comes from the skin file, painted by SkinPainter.
// Each entry point (drawPrimitive, drawControl, ...) dispatches on the
// element to one function per element, which draws the looks it knows and
// otherwise leaves the element to Fusion, as it does the parts of a control
// the skin says nothing about.
class TSkinStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // explicit keeps a bare shared_ptr to a skin from turning into a style by implicit conversion.
    explicit TSkinStyle(std::shared_ptr<const TSkinFile> skin);

    // The skin's states for a style option's state.
    static SkinStates StatesOf(QStyle::State state) noexcept;

    // The look the engine chose for widget, given before the widget takes
    // this style: what polish() sets the control up for and every element is
    // drawn by.
    void SetLook(const QWidget *widget, SkinLook look);
    // The look a skin's style draws widget with: SkinLook::None where no
    // skin's style draws it.
    static SkinLook LookOf(const QWidget *widget);

    // Qt calls polish when the widget takes this style, which is why SetLook has to have recorded
    // the look by then; unpolish runs when the widget is given another style.
    void polish(QWidget *widget) override;
    // Overriding the QWidget overloads hides QProxyStyle's other polish and unpolish overloads
    // (for the application and the palette) by C++ name lookup; the two using-declarations below
    // bring them back into scope.
    void unpolish(QWidget *widget) override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

    // A default argument on a virtual is taken from the static type at the call, so these nullptr
    // defaults keep calls through TSkinStyle the same as calls through QStyle.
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
    // Rectangles given here are where the parts of a complex control are laid out and drawn.
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                         const QWidget *widget = nullptr) const override;
    // A mouse press is mapped to a sub-control here, so the answer has to agree with
    // subControlRect, or a press lands on a part other than the one drawn there.
    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex *option, const QPoint &pos,
                                     const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;

private:
    // Dereferences m_skin with no check, so a style has to be constructed with a non-null skin.
    const TSkinFile &skin() const noexcept { return *m_skin; }
    // The look this style keeps for widget.
    SkinLook polishedLook(const QWidget *widget) const;

    // One function per element; each returns false for a look it does not
    // draw, which leaves the element to Fusion.
    using Drawing = bool (TSkinStyle::*)(SkinLook, const QStyleOption *, QPainter *, const QWidget *) const;
    // The look comes first so one function can tell looks apart and return false for the rest;
    // sharing the Drawing alias's exact signature lets a pointer to any of these be stored and
    // called the same way.
    bool drawWidgetPrimitive(SkinLook look, const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    bool drawFrameFocusRectPrimitive(SkinLook look, const QStyleOption *option, QPainter *painter,
                                     const QWidget *widget) const;
    bool drawIndicatorCheckBoxPrimitive(SkinLook look, const QStyleOption *option, QPainter *painter,
                                        const QWidget *widget) const;
    bool drawIndicatorRadioButtonPrimitive(SkinLook look, const QStyleOption *option, QPainter *painter,
                                           const QWidget *widget) const;
    bool drawPanelItemViewItemPrimitive(SkinLook look, const QStyleOption *option, QPainter *painter,
                                        const QWidget *widget) const;
    bool drawIndicatorHeaderArrowPrimitive(SkinLook look, const QStyleOption *option, QPainter *painter,
                                           const QWidget *widget) const;

    // Control functions have the same Drawing signature as the primitives, so one member-pointer
    // type covers primitives, controls and complex controls.
    bool drawPushButtonLabelControl(SkinLook look, const QStyleOption *option, QPainter *painter,
                                    const QWidget *widget) const;
    bool drawTabBarTabShapeControl(SkinLook look, const QStyleOption *option, QPainter *painter,
                                   const QWidget *widget) const;
    bool drawTabBarTabLabelControl(SkinLook look, const QStyleOption *option, QPainter *painter,
                                   const QWidget *widget) const;
    bool drawProgressBarContentsControl(SkinLook look, const QStyleOption *option, QPainter *painter,
                                        const QWidget *widget) const;
    bool drawProgressBarLabelControl(SkinLook look, const QStyleOption *option, QPainter *painter,
                                     const QWidget *widget) const;
    bool drawMenuItemControl(SkinLook look, const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    bool drawMenuBarItemControl(SkinLook look, const QStyleOption *option, QPainter *painter,
                                const QWidget *widget) const;
    bool drawItemViewItemControl(SkinLook look, const QStyleOption *option, QPainter *painter,
                                 const QWidget *widget) const;
    bool drawHeaderLabelControl(SkinLook look, const QStyleOption *option, QPainter *painter,
                                const QWidget *widget) const;

    // These take the option as a plain const QStyleOption * to fit the Drawing signature; a
    // QStyleOptionComplex converts to it implicitly, and the function has to cast it back to read
    // the sub-controls and other complex fields.
    bool drawScrollBarComplexControl(SkinLook look, const QStyleOption *option, QPainter *painter,
                                     const QWidget *widget) const;
    bool drawComboBoxComplexControl(SkinLook look, const QStyleOption *option, QPainter *painter,
                                    const QWidget *widget) const;
    bool drawSpinBoxComplexControl(SkinLook look, const QStyleOption *option, QPainter *painter,
                                   const QWidget *widget) const;
    bool drawSliderComplexControl(SkinLook look, const QStyleOption *option, QPainter *painter,
                                  const QWidget *widget) const;
    bool drawGroupBoxComplexControl(SkinLook look, const QStyleOption *option, QPainter *painter,
                                    const QWidget *widget) const;
    bool drawToolButtonComplexControl(SkinLook look, const QStyleOption *option, QPainter *painter,
                                      const QWidget *widget) const;

    // Sizes and rectangles: an invalid size or a null rectangle leaves the
    // question to Fusion.
    using Sizing = QSize (TSkinStyle::*)(SkinLook, const QStyleOption *, const QSize &, const QWidget *) const;
    // size is the contents' size that sizeFromContents was given, so a skin size can be built on
    // it; a default-constructed QSize is invalid, which is how a function leaves the question to
    // Fusion.
    QSize pushButtonSizeFromContents(SkinLook look, const QStyleOption *option, const QSize &size,
                                     const QWidget *widget) const;
    QSize toolButtonSizeFromContents(SkinLook look, const QStyleOption *option, const QSize &size,
                                     const QWidget *widget) const;
    QSize lineEditSizeFromContents(SkinLook look, const QStyleOption *option, const QSize &size,
                                   const QWidget *widget) const;
    QSize tabBarTabSizeFromContents(SkinLook look, const QStyleOption *option, const QSize &size,
                                    const QWidget *widget) const;
    QSize menuItemSizeFromContents(SkinLook look, const QStyleOption *option, const QSize &size,
                                   const QWidget *widget) const;
    QSize menuBarItemSizeFromContents(SkinLook look, const QStyleOption *option, const QSize &size,
                                      const QWidget *widget) const;
    QSize comboBoxSizeFromContents(SkinLook look, const QStyleOption *option, const QSize &size,
                                   const QWidget *widget) const;
    QSize spinBoxSizeFromContents(SkinLook look, const QStyleOption *option, const QSize &size,
                                  const QWidget *widget) const;
    QSize headerSectionSizeFromContents(SkinLook look, const QStyleOption *option, const QSize &size,
                                        const QWidget *widget) const;

    using ElementRect = std::optional<QRect> (TSkinStyle::*)(SkinLook, SubElement, const QStyleOption *,
                                                             const QWidget *) const;
    // These are also given the SubElement, so one function can answer for several sub-elements;
    // the optional result tells no answer apart from any rectangle, a null one included.
    std::optional<QRect> lineEditContentsRect(SkinLook look, SubElement element, const QStyleOption *option,
                                              const QWidget *widget) const;
    std::optional<QRect> pushButtonContentsRect(SkinLook look, SubElement element, const QStyleOption *option,
                                                const QWidget *widget) const;
    std::optional<QRect> pushButtonFocusRect(SkinLook look, SubElement element, const QStyleOption *option,
                                             const QWidget *widget) const;
    std::optional<QRect> tabWidgetTabBarRect(SkinLook look, SubElement element, const QStyleOption *option,
                                             const QWidget *widget) const;
    std::optional<QRect> tabWidgetPaneRect(SkinLook look, SubElement element, const QStyleOption *option,
                                           const QWidget *widget) const;
    std::optional<QRect> indicatorRect(SkinLook look, SubElement element, const QStyleOption *option,
                                       const QWidget *widget) const;
    std::optional<QRect> indicatorContentsRect(SkinLook look, SubElement element, const QStyleOption *option,
                                               const QWidget *widget) const;
    std::optional<QRect> indicatorFocusRect(SkinLook look, SubElement element, const QStyleOption *option,
                                            const QWidget *widget) const;
    std::optional<QRect> headerRect(SkinLook look, SubElement element, const QStyleOption *option,
                                    const QWidget *widget) const;
    std::optional<QRect> progressBarRect(SkinLook look, SubElement element, const QStyleOption *option,
                                         const QWidget *widget) const;

    using ControlRect = QRect (TSkinStyle::*)(SkinLook, const QStyleOptionComplex *, SubControl, const QWidget *) const;
    // Each is given the sub-control asked for, so one function covers every part of its complex
    // control; these return a bare QRect, so a null one is their only way to leave a part to
    // Fusion.
    QRect scrollBarSubControlRect(SkinLook look, const QStyleOptionComplex *option, SubControl subControl,
                                  const QWidget *widget) const;
    QRect comboBoxSubControlRect(SkinLook look, const QStyleOptionComplex *option, SubControl subControl,
                                 const QWidget *widget) const;
    QRect spinBoxSubControlRect(SkinLook look, const QStyleOptionComplex *option, SubControl subControl,
                                const QWidget *widget) const;
    QRect groupBoxSubControlRect(SkinLook look, const QStyleOptionComplex *option, SubControl subControl,
                                 const QWidget *widget) const;
    QRect sliderSubControlRect(SkinLook look, const QStyleOptionComplex *option, SubControl subControl,
                               const QWidget *widget) const;

    // A shared pointer to const: the skin stays alive as long as this style does, and the style
    // cannot change it.
    std::shared_ptr<const TSkinFile> m_skin;
    // The controls given a look; the guard tells a control that is gone from
    // a new one at the same address.
    QHash<const QWidget *, std::pair<QPointer<const QWidget>, SkinLook>> m_looks;
};
