#pragma once

#include "Unit1.h"
#include "Application.h"
#include "Startup.h"

#include <QApplication>
#include <QTest>
#include <QTranslator>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

// The main window started as app/main.cpp starts it (PrepareApplication,
// CreateForm), shown and exposed, for the benchmarks that measure inside one
// process. A window that never shows, or lacks a control asked for, ends the
// process with a message that names the harness.
class BenchWindow
{
public:
    BenchWindow(int argc, char *argv[], const char *harness)
        : m_argc(argc > 0 ? 1 : 0)
        , m_qtApplication(m_argc, argv)
        , m_harness(harness)
    {
        PrepareApplication(m_qtTexts);
        Application->CreateForm(Form1);
        Form1->show();
        if (!QTest::qWaitForWindowExposed(Form1)) {
            std::fprintf(stderr, "%s: the main window was never shown\n", m_harness);
            std::exit(1);
        }
    }

    template <class T>
    T *control(const char *name) const
    {
        auto *found = Form1->findChild<T *>(QString::fromLatin1(name));
        if (!found) {
            std::fprintf(stderr, "%s: the main window has no %s\n", m_harness, name);
            std::exit(1);
        }
        return found;
    }

private:
    int m_argc; // QApplication keeps a reference to it
    QApplication m_qtApplication;
    QTranslator m_qtTexts;
    TApplication m_application;
    const char *m_harness;
};

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
