#pragma once

// Every word the code table page (区位码表) shows about a cell or a query, in
// Chinese, in one place: the model's texts for the screen reader and the
// tooltips, the details under the grid and the answers of the find box. Built
// on core/'s table (CodeTable.h) and query (CodeQuery.h), which hold the facts;
// here they only get their words. A code is written only for a cell that holds
// a GB 2312 character: everywhere else the code forms read 无.

#include "CodeQuery.h"
#include "CodeTable.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <string_view>

// core/'s UTF-8 text as Qt's.
QString TextOfUtf8(std::string_view text);

// The grid's headers: rows go by the tens digit of the position, columns by
// its units digit. Each header's accessible name ("个位 3", "十位 5") and
// tooltip.
QString GridHeaderName(Qt::Orientation orientation, int section);
QString GridHeaderToolTip(Qt::Orientation orientation);

// The one line under the grid that says what the cells' marks mean.
QString CellLegendWords();

// What the cell shows in the grid: its character, both forms for 0104 and
// 0110 ("・ ·", the standard's first), nothing for empty and user-defined cells.
// The ideographic space of 0101 is drawn as a dotted box by the delegate and
// named 全角空格.
QString CellShownText(const Cell &cell);

// The character a copy or a double-click takes from the cell: code page 936's
// form for 0104 and 0110 (·, —, as typed and stored on the system), the
// GBK-only character of its cell, nothing for an empty or user-defined cell.
QString CellCopiedCharacter(const Cell &cell);

// The cell's state in words: "GB 2312 字符", "GBK 字符，不属于 GB 2312", ...
QString CellStateWords(const Cell &cell);

// Where the cell is: "区位码 5448" for a GB 2312 character, "02 区 01 位" for
// any other cell, whose place is no code of anything.
QString CellPlaceWords(const Cell &cell);

// The cell's accessible name: what it shows, where it is and its state
// ("中，区位码 5448，GB 2312 字符").
QString CellAccessibleName(const Cell &cell);

// The accessible name of a place of the 10 x 10 grid that is no cell of the
// zone (position 00 and 95..99): "无 95 位".
QString NoPositionWords(int position);

// The tooltip, which is also the accessible description: the characters with
// their code points, the place and the state in one sentence.
QString CellToolTip(const Cell &cell);

// The details of the chosen cell, as the lines under the grid show them.
struct CellDetails
{
    QString character; // what the cell shows, drawn large
    QString codes; // U+4E2D　区位码 5448　国标码 5650H　机内码 D6D0H
    QString about; // the readings or the state, and the HZK16 offset
    QString steps; // the exam's steps from zone and position to 机内码

    // The lines that are not empty, for 复制全部编码.
    QStringList lines() const;
};
// The steps go back from the 机内码 when a 机内码 found the cell.
CellDetails DetailsOfCell(const Cell &cell, StepsFrom from = StepsFrom::ZoneCode);

// The find box's answer to a query, typed as the user typed it, which always
// says how the text was read: "5650 按区位码读：56 区 50 位 匾；若是国标码请写
// 5650H", "zhong：第 3 个，共 16 个", "镕 U+9555 不在 GB 2312 中（GBK E946）",
// "9601 按区位码读：区号 96 超出 1–94".
QString QueryAnswerWords(const QueryResult &result, QStringView typed);

// The page's answers to a copy and to a double-click into the first page's box.
QString CopiedWords(QStringView text);
QString AllCodesCopiedWords();
QString AppendedWords(QStringView character);
QString AppendFullWords(int limit);
