#include "Unit1.h"
#include "Application.h"
#include "Form.h"
#include "SkinData.h"
#include "SkinFrame.h"
#include "WindowFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// A channel may differ by this much before a pixel counts as changed:
// enough for rounding in gradients and antialiased edges, far too little for
// a colour of the skin to pass for another.
constexpr int ChannelTolerance = 24;

// Pictures taken with TORVELUND_WRITE_REFERENCES=1 replace the references.
bool writingReferences()
{
    return qEnvironmentVariableIntValue("TORVELUND_WRITE_REFERENCES") == 1;
}

QString referencePath(const QString &name)
{
    return QStringLiteral(REFERENCE_DIR) + u'/' + name + u".png"_s;
}

// Marks every pixel that differs beyond the tolerance in red over a faded
// copy of what was seen; returns how many there are.
qsizetype difference(const QImage &seen, const QImage &reference, QImage *marked)
{
    *marked = seen.convertToFormat(QImage::Format_ARGB32);
    {
        QPainter fade(marked);
        fade.fillRect(marked->rect(), QColor(255, 255, 255, 190));
    }
    qsizetype changed = 0;
    for (int y = 0; y < seen.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(seen.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(reference.constScanLine(y));
        auto *out = reinterpret_cast<QRgb *>(marked->scanLine(y));
        for (int x = 0; x < seen.width(); ++x) {
            const int worst = qMax(qMax(qAbs(qRed(a[x]) - qRed(b[x])), qAbs(qGreen(a[x]) - qGreen(b[x]))),
                                   qMax(qAbs(qBlue(a[x]) - qBlue(b[x])), qAbs(qAlpha(a[x]) - qAlpha(b[x]))));
            if (worst > ChannelTolerance) {
                ++changed;
                out[x] = qRgb(255, 0, 0);
            }
        }
    }
    return changed;
}

// Compares picture with the stored reference of that name. On a difference
// it writes what was seen and the marked difference beside the test program
// and says where.
void compareWithReference(const QImage &picture, const QString &name)
{
    QVERIFY2(!picture.isNull(), "nothing was drawn");
    const QImage seen = picture.convertToFormat(QImage::Format_ARGB32);
    if (writingReferences()) {
        QVERIFY(seen.save(referencePath(name)));
        return;
    }
    const QImage reference = QImage(referencePath(name)).convertToFormat(QImage::Format_ARGB32);
    QVERIFY2(!reference.isNull(),
             qPrintable(u"no reference "_s + referencePath(name) + u"; TORVELUND_WRITE_REFERENCES=1 makes it"_s));
    const QString seenPath = QDir::current().absoluteFilePath(name + u"-seen.png"_s);
    if (seen.size() != reference.size()) {
        seen.save(seenPath);
        QFAIL(qPrintable(u"%1: %2x%3 instead of %4x%5; seen in %6"_s.arg(name)
                             .arg(seen.width())
                             .arg(seen.height())
                             .arg(reference.width())
                             .arg(reference.height())
                             .arg(seenPath)));
    }
    QImage marked;
    const qsizetype changed = difference(seen, reference, &marked);
    if (changed > 0) {
        const QString markedPath = QDir::current().absoluteFilePath(name + u"-difference.png"_s);
        seen.save(seenPath);
        marked.save(markedPath);
        QFAIL(qPrintable(
            u"%1: %2 pixels differ; seen in %3, marked in %4"_s.arg(name).arg(changed).arg(seenPath, markedPath)));
    }
}

// The settings the program's layout gives its skin, on the program's own skin.
const QString EveryKind =
    u"xcMainMenu,xcPopupMenu,xcToolbar,xcControlbar,xcCombo,xcCheckBox,xcRadioButton,"
    u"xcProgress,xcScrollbar,xcEdit,xcButton,xcBitBtn,xcSpeedButton,xcSpin,xcPanel,"
    u"xcGroupBox,xcStatusBar,xcTab,xcTrackBar,xcSystemMenu"_s;

// The states a control can be photographed in.
enum class State { Normal, Hover, Pressed, FocusButton, FocusEdit, FocusSpin, FocusMemo, Disabled, Selected };

// A form holding every kind of control the skin draws, laid out as a stored
// layout lays one out, in the program's skin and font.
class ProbeForm : public TForm
{
public:
    explicit ProbeForm(State state)
    {
        setObjectName(u"Probe"_s);
        setFixedSize(420, 330);
        setWindowTitle(u"探针"_s);
        setFont(QFont(u"Tahoma"_s, 8));
        setProperty("BorderStyle", u"bsSingle"_s);
        setProperty("BorderIcons", u"biSystemMenu,biMinimize"_s);

        // A menu bar takes its parent's width whenever the style changes: it
        // gets a holder of its own.
        auto *holder = new QWidget(this);
        holder->setGeometry(0, 0, 420, 22);
        auto *bar = new QMenuBar(holder);
        bar->addMenu(u"文件"_s);
        bar->addMenu(u"帮助"_s);
        bar->setGeometry(0, 0, 420, 22);
        auto *tools = new QToolBar(this);
        tools->addAction(u"工具"_s);
        tools->setGeometry(0, 22, 420, 26);

        place(new QPushButton(u"汉字区→位码"_s, this), 8, 54, 102, 25);
        auto *speed = new QToolButton(this);
        speed->setText(u"速"_s);
        place(speed, 116, 54, 30, 25);
        place(new QLineEdit(u"中国"_s, this), 152, 56, 120, 21);
        auto *combo = new QComboBox(this);
        combo->addItem(u"汉字"_s);
        place(combo, 280, 56, 70, 21);
        auto *spin = new QSpinBox(this);
        spin->setValue(16);
        place(spin, 356, 56, 56, 21);

        auto *check = new QCheckBox(u"选中"_s, this);
        place(check, 8, 86, 60, 18);
        auto *radio = new QRadioButton(u"单选"_s, this);
        place(radio, 74, 86, 60, 18);
        auto *slider = new QSlider(Qt::Horizontal, this);
        slider->setValue(40);
        place(slider, 140, 86, 120, 20);
        auto *progress = new QProgressBar(this);
        progress->setValue(40);
        place(progress, 268, 86, 144, 20);

        auto *memo = new QPlainTextEdit(u"中(5448)国(2590)\n啊(1601)"_s, this);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        place(memo, 8, 112, 150, 80);
        auto *group = new QGroupBox(u"组"_s, this);
        place(group, 166, 112, 110, 80);
        auto *scroll = new QScrollBar(Qt::Horizontal, this);
        scroll->setValue(30);
        place(scroll, 284, 112, 128, 16);

        auto *buttonTabs = new QTabWidget(this);
        buttonTabs->setProperty("TabStyle", u"tsButtons"_s);
        buttonTabs->addTab(new QWidget, u"汉字区位码"_s);
        buttonTabs->addTab(new QWidget, u"关于我们"_s);
        place(buttonTabs, 8, 198, 200, 100);
        auto *tabs = new QTabWidget(this);
        tabs->addTab(new QWidget, u"汉字区位码"_s);
        tabs->addTab(new QWidget, u"关于我们"_s);
        place(tabs, 212, 198, 200, 100);

        auto *status = new QStatusBar(this);
        status->setSizeGripEnabled(false);
        status->showMessage(u"就绪"_s);
        status->setGeometry(0, 311, 420, 19);

        auto *skin = new TSkinData(this);
        skin->setObjectName(u"SkinData1"_s);
        skin->setProperty("Active", true);
        skin->setProperty("DisableTag", 99);
        skin->setProperty("SkinControls", EveryKind);
        skin->setProperty("Options", u"xoPreview,xoToolbarBK,xoCaptionButtonHint"_s);
        skin->setProperty("SkinFormtype", u"sfMainform"_s);
        skin->setProperty("Skin3rd", QStringList{u"QWidget=panel"_s, u"QFrame=panel"_s});
        skin->setProperty("SkinStream", u":/skin/torvelund.skin"_s);
        AfterConstruction();

        for (QWidget *control : std::as_const(m_controls))
            putInState(control, state);
        if (state == State::Selected) {
            buttonTabs->setCurrentIndex(1);
            tabs->setCurrentIndex(1);
            check->setChecked(true);
            radio->setChecked(true);
            static_cast<QLineEdit *>(m_controls.at(2))->selectAll();
            memo->selectAll();
        }
    }

    // Gives the focus to the control the state names, or to none, once the
    // window is on screen and active (activation focuses the first control).
    void focusControls(State state)
    {
        switch (state) {
        case State::FocusButton: m_controls.at(0)->setFocus(Qt::TabFocusReason); break;
        case State::FocusEdit: m_controls.at(2)->setFocus(Qt::TabFocusReason); break;
        case State::FocusSpin: m_controls.at(4)->setFocus(Qt::TabFocusReason); break;
        case State::FocusMemo: m_controls.at(9)->setFocus(Qt::TabFocusReason); break;
        default:
            if (QWidget *focused = QApplication::focusWidget())
                focused->clearFocus();
            break;
        }
    }

private:
    void place(QWidget *control, int x, int y, int width, int height)
    {
        control->setGeometry(x, y, width, height);
        m_controls.append(control);
    }

    static void putInState(QWidget *control, State state)
    {
        switch (state) {
        case State::Normal:
        case State::Selected:
        case State::FocusButton:
        case State::FocusEdit:
        case State::FocusSpin:
        case State::FocusMemo: break;
        case State::Hover:
            control->setAttribute(Qt::WA_UnderMouse);
            for (QWidget *part : control->findChildren<QWidget *>())
                part->setAttribute(Qt::WA_UnderMouse);
            break;
        case State::Pressed:
            if (auto *button = qobject_cast<QAbstractButton *>(control))
                button->setDown(true);
            if (auto *bar = qobject_cast<QScrollBar *>(control))
                bar->setSliderDown(true);
            if (auto *slider = qobject_cast<QSlider *>(control))
                slider->setSliderDown(true);
            break;
        case State::Disabled: control->setEnabled(false); break;
        }
    }

    QList<QWidget *> m_controls;
};

const char *stateName(State state)
{
    switch (state) {
    case State::Normal: return "normal";
    case State::Hover: return "hover";
    case State::Pressed: return "pressed";
    case State::FocusButton: return "focus-button";
    case State::FocusEdit: return "focus-edit";
    case State::FocusSpin: return "focus-spin";
    case State::FocusMemo: return "focus-memo";
    case State::Disabled: return "disabled";
    case State::Selected: return "selected";
    }
    return "";
}

} // namespace

// The skin's pictures: the program's window, its About page and its error box,
// and a form with every kind of control the skin draws in each state, all
// compared with pictures taken from the skin as it should look. A difference
// beyond a small tolerance per pixel fails and leaves the picture seen and a
// marked difference beside the test program. The pictures depend on the
// fonts installed: the tests run on the offscreen platform at scale 1 with
// the window's own font (Tahoma 8 or its substitute).
class TestSkinPictures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void windowLooksAsItShould_data();
    void windowLooksAsItShould();
    void errorBoxLooksAsItShould();
    void everyControlLooksAsItShouldInEachState_data();
    void everyControlLooksAsItShouldInEachState();
    void systemMenuLooksAsItShould();

private:
    WindowFixture m_program;
};

void TestSkinPictures::initTestCase()
{
    // A caret that never blinks: drawn in every picture of a focused edit.
    QApplication::setCursorFlashTime(0);
    QVERIFY2(qFuzzyCompare(qApp->devicePixelRatio(), 1.0), "the references are taken at scale 1");
}

void TestSkinPictures::init()
{
    m_program.start();
}

void TestSkinPictures::cleanup()
{
    m_program.stop();
}

void TestSkinPictures::windowLooksAsItShould_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("picture");

    QTest::newRow("first page, active") << 0 << true << u"window"_s;
    QTest::newRow("first page, inactive") << 0 << false << u"window-inactive"_s;
    QTest::newRow("About page, active") << 2 << true << u"window-about"_s;
}

void TestSkinPictures::windowLooksAsItShould()
{
    QFETCH(int, page);
    QFETCH(bool, active);
    QFETCH(QString, picture);

    m_program.createWindow();
    QVERIFY(m_program.showWindow());
    // The banner spells its text out, then stays.
    auto *banner = Form1->findChild<QLabel *>(u"Label3"_s);
    QTRY_COMPARE(banner->text(), u"Zelvo"_s);
    Form1->findChild<QTabWidget *>(u"PageControl1"_s)->setCurrentIndex(page);
    if (!active) {
        QWidget other;
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QApplication::setActiveWindow(&other);
        QTRY_VERIFY(!Form1->isActiveWindow());
        compareWithReference(Form1->grab().toImage(), picture);
        return;
    }
    QTRY_VERIFY(Form1->isActiveWindow());
    compareWithReference(Form1->grab().toImage(), picture);
}

void TestSkinPictures::errorBoxLooksAsItShould()
{
    m_program.createWindow();
    QVERIFY(m_program.showWindow());
    bool seen = false;
    Application->SetMessageBoxHook([&seen](QMessageBox &box) {
        seen = true;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QApplication::setActiveWindow(&box);
        QTRY_VERIFY(box.isActiveWindow());
        compareWithReference(box.grab().toImage(), u"error-box"_s);
    });
    QTest::keyClicks(Form1->findChild<QLineEdit *>(u"Edit2"_s), u"abc"_s);
    QTest::mouseClick(Form1->findChild<QPushButton *>(u"Button4"_s), Qt::LeftButton);
    QVERIFY(seen);
}

void TestSkinPictures::everyControlLooksAsItShouldInEachState_data()
{
    QTest::addColumn<int>("stateIndex");
    for (const State state : {State::Normal, State::Hover, State::Pressed, State::FocusButton, State::FocusEdit,
                              State::FocusSpin, State::FocusMemo, State::Disabled, State::Selected})
        QTest::addRow("%s", stateName(state)) << int(state);
}

void TestSkinPictures::everyControlLooksAsItShouldInEachState()
{
    QFETCH(int, stateIndex);
    const auto state = State(stateIndex);

    ProbeForm form(state);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QApplication::setActiveWindow(&form);
    QTRY_VERIFY(form.isActiveWindow());
    form.focusControls(state);
    compareWithReference(form.grab().toImage(), u"controls-"_s + QLatin1StringView(stateName(state)));
}

void TestSkinPictures::systemMenuLooksAsItShould()
{
    m_program.createWindow();
    QVERIFY(m_program.showWindow());
    QMenu *menu = Form1->findChild<TSkinCaption *>()->SystemMenu();
    menu->popup(Form1->mapToGlobal(QPoint(4, 24)));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    // The pointer on 最小化.
    menu->setActiveAction(menu->actions().at(0));
    compareWithReference(menu->grab().toImage(), u"system-menu"_s);
    menu->close();
}

QTEST_MAIN(TestSkinPictures)
#include "tst_skinpictures.moc"
