#include "CodeTablePage.h"

#include "Accessibility.h"
#include "CodeQuery.h"
#include "CodeTable.h"
#include "CodeTableDelegate.h"
#include "CodeTableModel.h"
#include "CodeTableTexts.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

QAccessibleInterface *pageAccessible(const QString &className, QObject *object)
{
    if (className != QLatin1StringView(TCodeTablePage::staticMetaObject.className()))
        return nullptr;
    // The labels the page hides while they have nothing to say are not offered.
    return new TShownChildrenAccessible(static_cast<QWidget *>(object));
}

QString fromUtf8(const std::string &text)
{
    return QString::fromStdString(text);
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
    for (int zone = 1; zone <= ZoneCount; ++zone)
        ComboBox1->addItem(fromUtf8(ZoneTitle(zone)));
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
        say({});
        showChosenCell();
    });
    connect(StringGrid1->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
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
    StringGrid1->setCurrentIndex(m_model->indexOfPosition(1));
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
    ShowZone(zone);
    StringGrid1->setCurrentIndex(m_model->indexOfPosition(position));
}

void TCodeTablePage::FindTyped()
{
    const QString typed = Edit4->text().trimmed();
    const bool again = typed == m_lastQuery && m_lastFound != 0;
    const QueryResult result = ReadQuery(typed.toStdString(), again ? m_lastFound : 0);
    m_lastQuery = typed;
    m_lastFound = result.code();
    if (!result.accepted()) {
        StringGrid1->selectionModel()->clearSelection();
        say(QueryRefusalWords(result, typed));
        return;
    }
    ChooseCell(result.zone, result.position);
    say(result.form == QueryForm::Pinyin ? PinyinFoundWords(typed) : QString());
}

bool TCodeTablePage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == StringGrid1 && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // PageUp and PageDown turn the page of the printed table: the zone
        // before or after, at the same position.
        if (isPageKey(key)) {
            ShowZone(Zone() + (key->key() == Qt::Key_PageUp ? -1 : 1));
            return true;
        }
        // Copying is CopyCharacter1's; when it is off (a cell without a
        // character) the view would copy the cell's text of its own accord.
        if (key->matches(QKeySequence::Copy))
            return true;
    }
    return QWidget::eventFilter(watched, event);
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
    const CellDetails details = cell ? DetailsOfCell(*cell) : CellDetails{};
    showText(Label8, details.character);
    showText(Label9, details.codes);
    showText(Label10, details.about);
    showText(Label11, details.steps);
    CopyCharacter1->setEnabled(cell && !CellCopiedCharacter(*cell).isEmpty());
    CopyZoneCode1->setEnabled(cell && cell->state == CellState::Gb2312);
    CopyAllCodes1->setEnabled(cell != nullptr);
}

void TCodeTablePage::say(const QString &words)
{
    showText(Label12, words);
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
        copy(fromUtf8(ZoneCodeText(cell->zone, cell->position)),
             CopiedWords(fromUtf8(ZoneCodeText(cell->zone, cell->position))));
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
    if (!m_appendTo || !TCodeTableModel::isGridCell(index))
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
