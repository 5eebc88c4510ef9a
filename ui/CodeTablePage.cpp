#include "CodeTablePage.h"

#include "Accessibility.h"
#include "CodeQuery.h"
#include "CodeTable.h"
#include "CodeTableDelegate.h"
#include "CodeTableModel.h"
#include "CodeTableTexts.h"
#include "ChineseFont.h"
#include "Gb2312.h"
#include "OneLineValidator.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>

#include <utility>

namespace {

QAccessibleInterface *pageAccessible(const QString &className, QObject *object)
{
    if (className != QLatin1StringView(TCodeTablePage::staticMetaObject.className()))
        return nullptr;
    // The labels the page hides while they have nothing to say are not offered.
    return new TShownChildrenAccessible(static_cast<QWidget *>(object));
}

bool isPageKey(const QKeyEvent *key)
{
    return (key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown)
           && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

TCodeTablePage::TCodeTablePage(QLineEdit *appendTo, QWidget *parent)
    : QWidget(parent)
    , m_model(new TCodeTableModel(this))
    , m_appendTo(appendTo)
{
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(pageAccessible);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);
    setupUi(this);
    // The window gives its one-line edits their rules when it is built; the
    // page comes later.
    Edit4->setValidator(new OneLineValidator(Edit4));
    Edit4->setToolTip(Edit4->accessibleDescription());
    Label8->setFont(ChineseFont(Label8->font()));
    Label13->setText(CellLegendWords());
    fitLinesToTheFont();
    auto *findShortcut = new QShortcut(QKeySequence::Find, this, [this] {
        Edit4->setFocus(Qt::ShortcutFocusReason);
        Edit4->selectAll();
    });
    findShortcut->setContext(Qt::WidgetWithChildrenShortcut);
    // Back and forward through the cells chosen, as a character table does.
    for (const auto &[keys, step] :
         {std::pair{QKeySequence(Qt::ALT | Qt::Key_Left), -1}, std::pair{QKeySequence(Qt::ALT | Qt::Key_Right), 1}}) {
        auto *shortcut = new QShortcut(keys, this, [this, step = step] { goThroughHistory(step); });
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    }
    for (int zone = 1; zone <= ZoneCount; ++zone)
        ComboBox1->addItem(TextOfUtf8(ZoneTitle(zone)));
    // The chooser's drop-down list is read out by the chooser's label.
    ComboBox1->view()->setAccessibleName(Label6->text());
    ComboBox1->setCurrentIndex(m_model->zone() - 1);

    StringGrid1->setModel(m_model);
    StringGrid1->setItemDelegate(new TCodeTableDelegate(StringGrid1));
    // Ten equal columns across the grid's width; rows of the layout's height.
    StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    StringGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StringGrid1->installEventFilter(this);

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int index) { ShowZone(index + 1); });
    connect(m_model, &TCodeTableModel::zoneChanged, this, [this](int zone) {
        ComboBox1->setCurrentIndex(zone - 1);
        m_foundByInternalCode = false;
        say({});
        showChosenCell();
        announceCurrentCell();
    });
    connect(StringGrid1->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        m_foundByInternalCode = false;
        say({});
        showChosenCell();
    });
    // Enter on a cell, or a double-click.
    connect(StringGrid1, &QAbstractItemView::activated, this, &TCodeTablePage::appendToBox);
    connect(Edit4, &QLineEdit::returnPressed, this, &TCodeTablePage::FindTyped);
    connect(CopyCharacter1, &QAction::triggered, this, &TCodeTablePage::copyCharacter);
    connect(CopyZoneCode1, &QAction::triggered, this, &TCodeTablePage::copyZoneCode);
    connect(CopyAllCodes1, &QAction::triggered, this, &TCodeTablePage::copyAllCodes);

    // The zone's first position is chosen, so that its details show at once.
    ChooseCell(m_model->zone(), 1);
    showChosenCell();
    say({});
}

void TCodeTablePage::FollowInTabOrder(QWidget *before)
{
    setTabOrder(before, ComboBox1);
    setTabOrder(ComboBox1, Edit4);
    setTabOrder(Edit4, StringGrid1);
}

void TCodeTablePage::ShowZone(int zone)
{
    m_model->setZone(zone);
}

int TCodeTablePage::Zone() const noexcept
{
    return m_model->zone();
}

void TCodeTablePage::ChooseCell(int zone, int position)
{
    // The cell at the old position in the new zone, shown on the way, is
    // no cell chosen.
    const bool quiet = std::exchange(m_historyQuiet, true);
    ShowZone(zone);
    const QModelIndex cell = m_model->indexOfPosition(position);
    if (StringGrid1->hasFocus()) {
        StringGrid1->setCurrentIndex(cell);
    } else {
        // Chosen, but current only once the grid has the focus (see
        // eventFilter), so that a screen reader hears one focused object.
        StringGrid1->selectionModel()->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
        StringGrid1->selectionModel()->select(cell, QItemSelectionModel::ClearAndSelect);
    }
    m_historyQuiet = quiet;
    if (const Cell *chosen = chosenCell())
        remember(*chosen);
}

void TCodeTablePage::FindTyped()
{
    const QString typed = Edit4->text().trimmed();
    const bool again = typed == m_lastQuery && m_lastFound != 0;
    const QueryResult result = ReadQuery(typed.toStdString(), again ? m_lastFound : 0);
    m_lastQuery = typed;
    m_lastFound = result.code();
    if (result.atCell()) {
        ChooseCell(result.zone, result.position);
        m_foundByInternalCode = result.accepted() && result.form == QueryForm::InternalCode;
        showChosenCell();
    } else {
        // Nothing chosen and no current cell: Enter in the grid then appends
        // nothing, and no focus frame is left on a cell nobody chose.
        StringGrid1->selectionModel()->clear();
    }
    say(QueryAnswerWords(result, typed));
}

bool TCodeTablePage::eventFilter(QObject *watched, QEvent *event)
{
    // The grid has a current cell only while it has the focus: Qt names the
    // current cell focused whether or not its view is, and a screen reader
    // would hear two focused objects after a find. Coming back, the chosen
    // cell becomes current again (before the view would make its first cell
    // current).
    if (watched == StringGrid1 && event->type() == QEvent::FocusIn) {
        const QModelIndexList chosen = StringGrid1->selectionModel()->selectedIndexes();
        if (!StringGrid1->currentIndex().isValid() && chosen.size() == 1)
            StringGrid1->selectionModel()->setCurrentIndex(chosen.front(), QItemSelectionModel::NoUpdate);
    }
    if (watched == StringGrid1 && event->type() == QEvent::FocusOut
        && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
        StringGrid1->selectionModel()->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
    if (watched == StringGrid1 && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // PageUp and PageDown turn the page of the printed table: the zone
        // before or after, at the same position.
        if (isPageKey(key)) {
            ShowZone(Zone() + (key->key() == Qt::Key_PageUp ? -1 : 1));
            return true;
        }
        // Home and End go to the row's first and last cell, with Ctrl the
        // zone's: 01 and 94.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if ((key->key() == Qt::Key_Home || key->key() == Qt::Key_End)
            && (modifiers == Qt::NoModifier || modifiers == Qt::ControlModifier)) {
            const bool home = key->key() == Qt::Key_Home;
            if (modifiers == Qt::ControlModifier) {
                moveTo(home ? 1 : PositionCount);
            } else {
                const int row = qMax(0, StringGrid1->currentIndex().row());
                const int first = qMax(1, row * TCodeTableModel::Columns);
                const int last = qMin(PositionCount, row * TCodeTableModel::Columns + TCodeTableModel::Columns - 1);
                moveTo(home ? first : last);
            }
            return true;
        }
        // Shift+F10 opens the context menu, as the Menu key does.
        if (key->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier) {
            openContextMenu();
            return true;
        }
        // Copying is CopyCharacter1's; when it is off (a cell without a
        // character) the view would copy the cell's text of its own accord.
        if (key->matches(QKeySequence::Copy))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TCodeTablePage::moveTo(int position)
{
    StringGrid1->setCurrentIndex(m_model->indexOfPosition(position));
}

void TCodeTablePage::openContextMenu()
{
    const QModelIndex current = StringGrid1->currentIndex();
    const QPoint at = current.isValid() ? StringGrid1->visualRect(current).center() : QPoint();
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, StringGrid1->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(StringGrid1->viewport(), &menu);
}

void TCodeTablePage::announceCurrentCell()
{
    if (!QAccessible::isActive() || !StringGrid1->hasFocus())
        return;
    const QModelIndex current = StringGrid1->currentIndex();
    if (!current.isValid())
        return;
    QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(StringGrid1);
    QAccessibleTableInterface *table = grid ? grid->tableInterface() : nullptr;
    QAccessibleInterface *cell = table ? table->cellAt(current.row(), current.column()) : nullptr;
    if (!cell)
        return;
    QAccessibleEvent named(cell, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    QAccessibleEvent focused(cell, QAccessible::Focus);
    QAccessible::updateAccessibility(&focused);
}

const Cell *TCodeTablePage::chosenCell() const
{
    const QModelIndexList chosen = StringGrid1->selectionModel()->selectedIndexes();
    if (chosen.size() != 1 || !TCodeTableModel::isGridCell(chosen.front()))
        return nullptr;
    return &m_model->cellAt(chosen.front());
}

void TCodeTablePage::showChosenCell()
{
    const Cell *cell = chosenCell();
    if (cell)
        remember(*cell);
    const CellDetails details = cell ? DetailsOfCell(*cell, m_foundByInternalCode ? StepsFrom::InternalCode
                                                                                  : StepsFrom::ZoneCode)
                                     : CellDetails{};
    showText(Label8, details.character);
    showText(Label9, details.codes);
    showText(Label10, details.about);
    showText(Label11, details.steps);
    // The steps, in the textbook's full notation, are the longest line: a
    // smaller size where the window's does not hold it.
    QFont stepsFont = font();
    const qreal needed = QFontMetricsF(stepsFont).horizontalAdvance(details.steps);
    if (needed > Label11->width())
        stepsFont.setPointSizeF(
            qMax(stepsFont.pointSizeF() * 0.75, stepsFont.pointSizeF() * Label11->width() / needed));
    Label11->setFont(stepsFont);
    CopyCharacter1->setEnabled(cell && !CellCopiedCharacter(*cell).isEmpty());
    CopyZoneCode1->setEnabled(cell && cell->state == CellState::Gb2312);
    CopyAllCodes1->setEnabled(cell != nullptr);
}

void TCodeTablePage::fitLinesToTheFont()
{
    // A line of text holds Latin letters of the window's font and hanzi of
    // the Chinese font; its height is the taller of the two, descenders (g,
    // brackets) included.
    const QFont font = Label9->font();
    const int line = qMax(QFontMetrics(font).height(), QFontMetrics(ChineseFont(font)).height());
    const int bottom = height();
    const int left = Label9->x();
    const int right = Label11->geometry().right();
    // From the bottom up: the message (or the legend in its place), the
    // steps, and two lines beside the large character.
    for (QLabel *label : {Label12, Label13})
        label->setGeometry(Label11->x(), bottom - line, right - Label11->x() + 1, line);
    Label11->setGeometry(Label11->x(), bottom - 2 * line, right - Label11->x() + 1, line);
    Label10->setGeometry(left, bottom - 3 * line, right - left + 1, line);
    Label9->setGeometry(left, bottom - 4 * line, right - left + 1, line);
    Label8->setGeometry(Label8->x(), bottom - 4 * line, Label8->width(), 2 * line);
    // The grid takes the rest: a header row and ten rows of cells, of equal
    // height, above the details.
    const int gridTop = StringGrid1->y();
    const int frame = 2 * StringGrid1->frameWidth();
    const int row = (Label9->y() - 3 - gridTop - frame) / (TCodeTableModel::Rows + 1);
    StringGrid1->verticalHeader()->setDefaultSectionSize(row);
    StringGrid1->horizontalHeader()->setFixedHeight(row);
    StringGrid1->setFixedHeight(row * (TCodeTableModel::Rows + 1) + frame);
}

void TCodeTablePage::remember(const Cell &cell)
{
    const int code = JoinCode(cell.zone, cell.position);
    if (m_historyQuiet || (m_historyAt >= 0 && m_history[m_historyAt] == code))
        return;
    m_history.resize(m_historyAt + 1);
    m_history.append(code);
    // A long walk keeps its last hundred cells.
    if (m_history.size() > 100)
        m_history.removeFirst();
    m_historyAt = m_history.size() - 1;
}

void TCodeTablePage::goThroughHistory(int step)
{
    const qsizetype to = m_historyAt + step;
    if (to < 0 || to >= m_history.size())
        return;
    m_historyAt = to;
    const bool quiet = std::exchange(m_historyQuiet, true);
    const ZonePosition cell = SplitCode(m_history[to]);
    ChooseCell(cell.zone, cell.position);
    m_historyQuiet = quiet;
}

void TCodeTablePage::say(const QString &words)
{
    // A long answer is elided in the middle, which is the text typed, so that
    // its reason at the end stays in sight; a screen reader gets it whole.
    const int room = Label12->width();
    const QString shown = Label12->fontMetrics().elidedText(words, Qt::ElideMiddle, room);
    showText(Label12, shown);
    Label13->setVisible(shown.isEmpty());
    Label12->setAccessibleName(words);
    Label12->setToolTip(shown == words ? QString() : words);
    if (!words.isEmpty() && QAccessible::isActive()) {
        QAccessibleEvent alert(Label12, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

void TCodeTablePage::showText(QLabel *label, const QString &text)
{
    // An empty label is hidden, so that a screen reader meets no nameless
    // control; its place on the page stays.
    label->setText(text);
    label->setVisible(!text.isEmpty());
}

void TCodeTablePage::copyCharacter()
{
    if (const Cell *cell = chosenCell(); cell && !CellCopiedCharacter(*cell).isEmpty())
        copy(CellCopiedCharacter(*cell), CopiedWords(CellCopiedCharacter(*cell)));
}

void TCodeTablePage::copyZoneCode()
{
    if (const Cell *cell = chosenCell(); cell && cell->state == CellState::Gb2312)
        copy(TextOfUtf8(ZoneCodeText(cell->zone, cell->position)),
             CopiedWords(TextOfUtf8(ZoneCodeText(cell->zone, cell->position))));
}

void TCodeTablePage::copyAllCodes()
{
    if (const Cell *cell = chosenCell())
        copy(DetailsOfCell(*cell).lines().join(u'\n'), AllCodesCopiedWords());
}

void TCodeTablePage::copy(const QString &text, const QString &words)
{
    QGuiApplication::clipboard()->setText(text);
    say(words);
}

void TCodeTablePage::appendToBox(const QModelIndex &index)
{
    // Only a chosen cell: Enter on a current cell that is not chosen (the
    // view makes one current when it takes the focus) adds nothing.
    if (!m_appendTo || !TCodeTableModel::isGridCell(index) || !StringGrid1->selectionModel()->isSelected(index))
        return;
    const QString character = CellCopiedCharacter(m_model->cellAt(index));
    if (character.isEmpty())
        return;
    if (m_appendTo->text().size() + character.size() > m_appendTo->maxLength()) {
        say(AppendFullWords(m_appendTo->maxLength()));
        return;
    }
    m_appendTo->end(false);
    m_appendTo->insert(character);
    say(AppendedWords(character));
}
