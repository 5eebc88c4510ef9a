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
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QHeaderView>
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

// The scales pictures are taken at. The test program runs once at each
// (tests/CMakeLists.txt sets QT_SCALE_FACTOR); at a scale other than 1 only
// the pictures whose references exist at it are compared.
struct Scale
{
    qreal factor;
    const char *name; // in the reference's file name
};
constexpr Scale Scales[] = {{1.0, ""}, {1.25, "-125"}, {2.0, "-200"}};

// The scale this run draws at, or none the references know.
const Scale *currentScale()
{
    for (const Scale &scale : Scales) {
        if (qFuzzyCompare(qApp->devicePixelRatio(), scale.factor))
            return &scale;
    }
    return nullptr;
}

// The settings the program's layout gives its skin, on the program's own skin.
const QString EveryKind =
    u"xcMainMenu,xcPopupMenu,xcToolbar,xcControlbar,xcCombo,xcCheckBox,xcRadioButton,"
    u"xcProgress,xcScrollbar,xcEdit,xcButton,xcBitBtn,xcSpeedButton,xcSpin,xcPanel,"
    u"xcGroupBox,xcStatusBar,xcTab,xcTrackBar,xcSystemMenu"_s;

// The states a control can be photographed in.
enum class State {
    Normal,
    Hover,
    Pressed,
    FocusButton,
    FocusEdit,
    FocusSpin,
    FocusMemo,
    FocusCheck,
    FocusTabs,
    FocusTable,
    Disabled,
    Selected,
    Inactive,
};

// A form holding every kind of control the skin draws, laid out as a stored
// layout lays one out, in the program's skin and font.
class ProbeForm : public TForm
{
public:
    explicit ProbeForm(State state)
    {
        setObjectName(u"Probe"_s);
        setFixedSize(420, 434);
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

        // A grid of characters with the headers of its rows (zones) and
        // columns (positions).
        auto *cells = new QStandardItemModel(this);
        const QStringView zones[] = {u"啊阿埃挨", u"薄雹保堡", u"病并玻菠"};
        for (const QStringView zone : zones) {
            QList<QStandardItem *> row;
            for (const QChar c : zone)
                row.append(new QStandardItem(QString(c)));
            cells->appendRow(row);
        }
        cells->setVerticalHeaderLabels({u"16"_s, u"17"_s, u"18"_s});
        cells->setHorizontalHeaderLabels({u"1"_s, u"2"_s, u"3"_s, u"4"_s});
        m_table = new QTableView(this);
        m_table->setModel(cells);
        m_table->horizontalHeader()->setDefaultSectionSize(34);
        m_table->verticalHeader()->setDefaultSectionSize(22);
        m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        place(m_table, 8, 304, 167, 89);

        m_status = new QStatusBar(this);
        m_status->setSizeGripEnabled(false);
        m_status->showMessage(u"就绪"_s);
        m_status->setGeometry(0, 415, 420, 19);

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
        if (state == State::Selected || state == State::Inactive) {
            buttonTabs->setCurrentIndex(1);
            tabs->setCurrentIndex(1);
            check->setChecked(true);
            radio->setChecked(true);
            static_cast<QLineEdit *>(m_controls.at(2))->selectAll();
            memo->selectAll();
        }
        if (state == State::Selected || state == State::Inactive || state == State::FocusTable) {
            // Two cells of the first zone chosen; the current cell, which
            // shows the focus, below them.
            QItemSelectionModel *selection = m_table->selectionModel();
            selection->select(QItemSelection(cells->index(0, 1), cells->index(0, 2)), QItemSelectionModel::Select);
            selection->setCurrentIndex(cells->index(1, 2), QItemSelectionModel::NoUpdate);
        }
    }

    // Puts the pointer on a cell of the grid in the state where it is over
    // the controls, on the status bar in the others (not where an earlier
    // test left it), once the window is on screen.
    void pointAt(State state)
    {
        if (state == State::Hover)
            QTest::mouseMove(m_table->viewport(), m_table->visualRect(m_table->model()->index(2, 1)).center());
        else
            QTest::mouseMove(m_status, m_status->rect().center());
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
        case State::FocusCheck: m_controls.at(5)->setFocus(Qt::TabFocusReason); break;
        case State::FocusTabs: m_controls.at(13)->findChild<QTabBar *>()->setFocus(Qt::TabFocusReason); break;
        case State::FocusTable: m_table->setFocus(Qt::TabFocusReason); break;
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
        case State::FocusMemo:
        case State::FocusCheck:
        case State::FocusTabs:
        case State::FocusTable:
        case State::Inactive: break;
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
    QTableView *m_table = nullptr;
    QStatusBar *m_status = nullptr;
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
    case State::FocusCheck: return "focus-check";
    case State::FocusTabs: return "focus-tabs";
    case State::FocusTable: return "focus-table";
    case State::Inactive: return "inactive";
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
    void errorBoxLooksAsItShould_data();
    void errorBoxLooksAsItShould();
    void everyControlLooksAsItShouldInEachState_data();
    void everyControlLooksAsItShouldInEachState();
    void systemMenuLooksAsItShould();
    void memoMenuLooksAsItShould();

private:
    WindowFixture m_program;
};

void TestSkinPictures::initTestCase()
{
    // A caret that never blinks: drawn in every picture of a focused edit.
    QApplication::setCursorFlashTime(0);
    QVERIFY2(currentScale(), "the references are taken at scales 1, 1.25 and 2");
}

void TestSkinPictures::init()
{
    // The pictures taken at every scale; the others exist at scale 1 only.
    const QByteArrayView function(QTest::currentTestFunction());
    if (currentScale()->factor != 1.0 && function != "errorBoxLooksAsItShould")
        QSKIP("its references are taken at scale 1");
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
    QTest::addColumn<int>("chosen"); // on the code table: the cell chosen from the grid, which has the focus
    QTest::addColumn<QString>("picture");

    QTest::newRow("first page, active") << 0 << true << 0 << u"window"_s;
    QTest::newRow("first page, inactive") << 0 << false << 0 << u"window-inactive"_s;
    QTest::newRow("About page, active") << 2 << true << 0 << u"window-about"_s;
    QTest::newRow("code table as it opens, zone 16") << 1 << true << 0 << u"window-codetable"_s;
    QTest::newRow("code table, zone 16, a cell chosen in the grid") << 1 << true << 1648 << u"window-codetable-16"_s;
    QTest::newRow("code table, zone 01, 0104 of two forms chosen") << 1 << true << 104 << u"window-codetable-01"_s;
    QTest::newRow("code table, zone 06, the vertical forms whole") << 1 << true << 665 << u"window-codetable-06"_s;
    QTest::newRow("code table, zone 09, box drawing full-width") << 1 << true << 901 << u"window-codetable-09"_s;
    QTest::newRow("code table, 中 chosen: a reading with descenders") << 1 << true << 5448 << u"window-codetable-54"_s;
    QTest::newRow("code table, zone 02 with GBK's cells, inactive")
        << 1 << false << 222 << u"window-codetable-inactive"_s;
}

void TestSkinPictures::windowLooksAsItShould()
{
    QFETCH(int, page);
    QFETCH(bool, active);
    QFETCH(int, chosen);
    QFETCH(QString, picture);

    m_program.createWindow();
    QVERIFY(m_program.showWindow());
    // The banner spells its text out, then stays.
    auto *banner = Form1->findChild<QLabel *>(u"Label3"_s);
    QTRY_COMPARE(banner->text(), u"Zelvo"_s);
    Form1->findChild<QTabWidget *>(u"PageControl1"_s)->setCurrentIndex(page);
    if (chosen != 0) {
        Form1->findChild<QComboBox *>(u"ComboBox1"_s)->setCurrentIndex(chosen / 100 - 1);
        auto *grid = Form1->findChild<QTableView *>(u"StringGrid1"_s);
        grid->setFocus(Qt::TabFocusReason);
        grid->setCurrentIndex(grid->model()->index(chosen % 100 / 10, chosen % 10));
    }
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

void TestSkinPictures::errorBoxLooksAsItShould_data()
{
    QTest::addColumn<QString>("picture");
    const Scale *scale = currentScale();
    QTest::addRow("at scale %g", scale->factor) << u"error-box"_s + QLatin1StringView(scale->name);
}

void TestSkinPictures::errorBoxLooksAsItShould()
{
    QFETCH(QString, picture);

    m_program.createWindow();
    QVERIFY(m_program.showWindow());
    m_program.lookAtMessageBoxes([&picture](QMessageBox &box) {
        QApplication::setActiveWindow(&box);
        QTRY_VERIFY(box.isActiveWindow());
        compareWithReference(box.grab().toImage(), picture);
    });
    QTest::keyClicks(Form1->findChild<QLineEdit *>(u"Edit2"_s), u"abc"_s);
    QTest::mouseClick(Form1->findChild<QPushButton *>(u"Button4"_s), Qt::LeftButton);
    QCOMPARE(m_program.boxes().size(), 1);
}

void TestSkinPictures::everyControlLooksAsItShouldInEachState_data()
{
    QTest::addColumn<int>("stateIndex");
    for (const State state : {State::Normal, State::Hover, State::Pressed, State::FocusButton, State::FocusEdit,
                              State::FocusSpin, State::FocusMemo, State::FocusCheck, State::FocusTabs,
                              State::FocusTable, State::Disabled, State::Selected, State::Inactive})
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
    form.pointAt(state);
    if (state == State::Inactive) {
        QWidget other;
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QApplication::setActiveWindow(&other);
        QTRY_VERIFY(!form.isActiveWindow());
        compareWithReference(form.grab().toImage(), u"controls-"_s + QLatin1StringView(stateName(state)));
        return;
    }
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

void TestSkinPictures::memoMenuLooksAsItShould()
{
    m_program.createWindow();
    QVERIFY(m_program.showWindow());
    // The listing of the first box's characters in the memo, then the menu a
    // right-click on it opens (its shortcuts beside their entries).
    QTest::mouseClick(Form1->findChild<QPushButton *>(u"Button3"_s), Qt::LeftButton);
    auto *memo = Form1->findChild<QPlainTextEdit *>(u"Memo1"_s);
    QVERIFY(!memo->toPlainText().isEmpty());
    const std::unique_ptr<QMenu> menu(memo->createStandardContextMenu());
    menu->popup(memo->mapToGlobal(QPoint(20, 20)));
    QVERIFY(QTest::qWaitForWindowExposed(menu.get()));
    // The pointer on the last entry, 全选 with Ctrl+A.
    menu->setActiveAction(menu->actions().constLast());
    compareWithReference(menu->grab().toImage(), u"memo-menu"_s);
    menu->close();
}

QTEST_MAIN(TestSkinPictures)
#include "tst_skinpictures.moc"
