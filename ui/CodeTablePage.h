#pragma once

// The code table page (区位码表, TabSheet3 of the main window): one zone of
// the GB 2312 grid at a time, a zone chooser, a find box and the details of
// the chosen cell. Its controls and their texts live in the stored layout
// CodeTablePage.ui; the main window builds the page when TabSheet3 is first
// shown, so that start-up costs nothing for it.
//
// Data flow: the chooser, PageUp/PageDown in the grid and the find box set the
// zone of the model (TCodeTableModel, a view of core/'s table), whose cells
// change in place; the grid keeps its chosen position. A change of zone or of
// the chosen cell rewrites the details (CodeTableTexts). The find box reads
// what was typed with core/'s ReadQuery and always says under the details how
// it read it: a cell of the grid found or named (GBK-only, user-defined,
// empty) is chosen; any other refusal leaves nothing chosen and no current
// cell, so that Enter in the grid appends nothing nobody chose. The page's
// messages are announced to a screen reader as alerts, and a change of zone
// as a focus on the current cell.

#include "ui_CodeTablePage.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>

enum class StepsFrom : std::uint8_t;
class QLabel;
class QLineEdit;
class TCodeTableModel;
struct Cell;

class TCodeTablePage : public QWidget, private Ui::TCodeTablePage
{
    Q_OBJECT

public:
    // appendTo is the box a double-clicked (or Enter-activated) cell's
    // character is appended to, within its maxLength: the first page's Edit1.
    explicit TCodeTablePage(QLineEdit *appendTo, QWidget *parent = nullptr);

    // Puts the page's controls in the tab order right after before (the page
    // control), so that they follow the page tab.
    void FollowInTabOrder(QWidget *before);

    // Shows zone (1..94; anything else is ignored), keeping the chosen position.
    void ShowZone(int zone);
    int Zone() const noexcept;

    // Chooses the cell at zone, position, showing its zone.
    void ChooseCell(int zone, int position);

    // Reads the find box as Enter does.
    void FindTyped();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The chosen cell, or null when nothing is chosen.
    const Cell *chosenCell() const;
    void showChosenCell();
    void say(const QString &words);
    // Sizes the lines under the grid from the full height of the fonts they
    // draw in, the Chinese font's included, and gives the grid what is left.
    void fitLinesToTheFont();
    // Moves the current cell to position and chooses it.
    void moveTo(int position);
    void openContextMenu();
    // Tells a screen reader that the current cell has focus again (its zone
    // changed under it), when the grid has the focus.
    void announceCurrentCell();
    static void showText(QLabel *label, const QString &text);
    void copyCharacter();
    void copyZoneCode();
    void copyAllCodes();
    void copy(const QString &text, const QString &words);
    void appendToBox(const QModelIndex &index);

    TCodeTableModel *m_model = nullptr;
    QPointer<QLineEdit> m_appendTo;
    // The last query the find box answered, and the code it found: Enter on
    // the same pinyin again goes on from there.
    QString m_lastQuery;
    std::uint16_t m_lastFound = 0;
    // A 机内码 found the chosen cell: its steps go back from the 机内码.
    bool m_foundByInternalCode = false;
    // The cells chosen, as 区位码, for Alt+Left and Alt+Right; m_historyAt
    // is the one shown.
    QList<int> m_history;
    qsizetype m_historyAt = -1;
    // While set, a cell shown is not remembered: on the way to another, or
    // going through the history itself.
    bool m_historyQuiet = false;
    void remember(const Cell &cell);
    void goThroughHistory(int step);
};
