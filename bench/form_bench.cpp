// What the window costs: one accepted guess against a history of a given length, and a new
// game that empties a long history. Each step includes the repaint it causes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

#include <cstdio>
#include <map>

#include "Unit1.h"

// Drives the window as a player does, through the controls it names.
class FormBench
{
public:
    FormBench()
        : history(form.findChild<QPlainTextEdit *>("memRes"))
        , entry(form.findChild<QLineEdit *>("txtRes"))
        , newGameButton(form.findChild<QPushButton *>("Button1"))
    {
        for (QPushButton *key : form.findChild<QWidget *>("pButtons")->findChildren<QPushButton *>()) {
            if (key->text() == QString::fromUtf8(zarn::padKeys[zarn::submitKey].caption.data()))
                submitKey = key;
        }
        form.setAnswer(1234);
        form.show();
        QCoreApplication::processEvents();
    }

    void fillHistory(std::int32_t lines)
    {
        std::string text;
        for (std::int32_t turn = lines; turn >= 1; --turn)
            text += zarn::historyLine(turn, 5678, {0, 0}, 4);
        history->setPlainText(QString::fromStdString(text));
        QCoreApplication::processEvents();
    }

    void guess()
    {
        entry->setText("5678");
        submitKey->click();
        QCoreApplication::processEvents();
    }

    // Takes the newest line back, so the history keeps its length from one guess to the next.
    void undoGuess()
    {
        QTextCursor newest(history->document());
        newest.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
        newest.removeSelectedText();
    }

    void newGame()
    {
        newGameButton->click();
        QCoreApplication::processEvents();
    }

private:
    TForm1 form;
    QPlainTextEdit *history;
    QLineEdit *entry;
    QPushButton *newGameButton;
    QPushButton *submitKey = nullptr;
};

namespace {

void guessWithHistory(benchmark::State &state)
{
    FormBench bench;
    bench.fillHistory(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) {
        bench.guess();
        state.PauseTiming();
        bench.undoGuess();
        state.ResumeTiming();
    }
}
BENCHMARK(guessWithHistory)->Arg(10)->Arg(1'000)->Arg(10'000)->Arg(100'000)->ArgName("lines")
    ->Unit(benchmark::kMicrosecond);

void newGameWithFullHistory(benchmark::State &state)
{
    FormBench bench;
    for (auto _ : state) {
        state.PauseTiming();
        bench.fillHistory(100'000);
        state.ResumeTiming();
        bench.newGame();
    }
}
BENCHMARK(newGameWithFullHistory)->Iterations(10)->Unit(benchmark::kMillisecond);

// Prints as usual, and keeps the guess times to hold the longest history against the shortest.
class BudgetReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration)
                guessTimes[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, double> guessTimes;
};

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform warns at every window it shows; the figures matter here.
    qputenv("QT_LOGGING_RULES", "default.warning=false");
    QApplication app(argc, argv);
    QApplication::setApplicationName("Zarn");
    benchmark::Initialize(&argc, argv);
    BudgetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double shortest = reporter.guessTimes["guessWithHistory/lines:10"];
    const double longest = reporter.guessTimes["guessWithHistory/lines:100000"];
    if (shortest <= 0 || longest <= 0)
        return 0;  // a filtered run: nothing to hold
    const double ratio = longest / shortest;
    std::printf("guess at 100000 lines / guess at 10 lines: %.3f (budget 1.5): %s\n", ratio,
                ratio <= 1.5 ? "within budget" : "OVER BUDGET");
    return ratio <= 1.5 ? 0 : 1;
}
