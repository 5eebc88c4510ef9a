#pragma once

#include <QStringList>
#include <QWidget>

class QTimer;

// Non-visual parts of a form. They are declared in the stored layout like any
// control so that the layout stays the one description of the window; the
// widget itself is never shown and never takes focus.
class TComponent : public QWidget
{
    Q_OBJECT

public:
    explicit TComponent(QWidget *parent = nullptr);

    // Called once the whole layout is read: every setting and every control
    // of the form is in place, its handlers are not bound yet.
    virtual void Loaded() {}
};

// Emits Timer() every Interval milliseconds while Enabled.
class TTimer : public TComponent
{
    Q_OBJECT
    Q_PROPERTY(int Interval READ Interval WRITE SetInterval)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)

public:
    explicit TTimer(QWidget *parent = nullptr);

    int Interval() const noexcept { return m_interval; }
    void SetInterval(int milliseconds);
    bool Enabled() const noexcept { return m_enabled; }
    void SetEnabled(bool enabled);

Q_SIGNALS:
    void Timer();

private:
    void restart();

    QTimer *m_timer = nullptr;
    int m_interval = 1000;
    bool m_enabled = true;
};
