/*
 * Builds the hidden, unfocusable base for a form's non-visual parts, and a timer that restarts its
 * QTimer after every change of interval or enabled state.
 */
#include "Components.h"

#include <QTimer>

TComponent::TComponent(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_DontShowOnScreen);
    hide();
}

TTimer::TTimer(QWidget *parent)
    : TComponent(parent)
    , m_timer(new QTimer(this))
{
    connect(m_timer, &QTimer::timeout, this, &TTimer::Timer);
    restart();
}

void TTimer::SetInterval(int milliseconds)
{
    m_interval = milliseconds;
    restart();
}

void TTimer::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    restart();
}

void TTimer::restart()
{
    // An interval of zero or less stops the timer, just as disabling does.
    if (m_enabled && m_interval > 0)
        m_timer->start(m_interval);
    else
        m_timer->stop();
}
