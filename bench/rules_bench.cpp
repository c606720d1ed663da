// What the rules cost: checking and scoring one entry, and drawing a secret.
#include <benchmark/benchmark.h>

#include "rules.h"

namespace {

void checkOneEntry(benchmark::State &state)
{
    const auto digits = static_cast<std::int32_t>(state.range(0));
    // A fixed seed, so repeated runs of one build score the same secret.
    zarn::Generator generator(1);
    const std::int32_t answer = zarn::drawAnswer(digits, generator);
    // Half the secret, padded to the full digit count, is an entry the rules accept, so the loop
    // times parsing, scoring and the history line rather than an early rejection.
    const std::string entry = zarn::answerText(answer / 2, digits);
    for (auto _ : state)
        benchmark::DoNotOptimize(zarn::checkEntry(entry, digits, answer, 41));
}
BENCHMARK(checkOneEntry)->DenseRange(3, 5)->ArgName("digits");

void drawAnAnswer(benchmark::State &state)
{
    zarn::Generator generator(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(zarn::drawAnswer(4, generator));
}
BENCHMARK(drawAnAnswer);

} // namespace
