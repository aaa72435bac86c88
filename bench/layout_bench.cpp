// Text layout with the built-in metrics (no renderer): a long to-do of letters joined
// by zero-width joiners (a run with no break opportunity at all), a long Chinese
// paragraph, and an unchanged text asked for again, as every frame does.
// Goals: linear in the text's length (the 400 KB run well under a second), and an
// unchanged text costing a comparison, not a layout.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/Backend.h"
#include "engine/TextLayout.h"

namespace {

std::string Joined(std::size_t bytes) {
    std::string text;
    while (text.size() < bytes) text += "a\u200D";
    return text;
}

std::string Paragraph(std::size_t bytes) {
    std::string text;
    while (text.size() < bytes) text += "小熊今天去打针，一点也不怕痛痛虫！护士姐姐说：“真勇敢。”";
    return text;
}

Engine::TextStyle Style() {
    Engine::TextStyle style;
    style.fontSize = 32;
    style.maxWidth = 1000;
    return style;
}

void BM_LayOutJoinedLetters(benchmark::State& state) {
    const std::string text = Joined(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Engine::LayOutText(text, Style(), Engine::Platform::Metrics()));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LayOutJoinedLetters)->Arg(100 << 10)->Arg(400 << 10)->Unit(benchmark::kMillisecond);

void BM_LayOutChineseParagraph(benchmark::State& state) {
    const std::string text = Paragraph(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Engine::LayOutText(text, Style(), Engine::Platform::Metrics()));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LayOutChineseParagraph)->Arg(1 << 10)->Arg(100 << 10)->Unit(benchmark::kMicrosecond);

void BM_LayoutOfAnUnchangedText(benchmark::State& state) {
    const std::string text = Paragraph(1 << 10);
    Engine::LayoutCache cache;
    for (auto _ : state)
        benchmark::DoNotOptimize(&cache.Get(text, Style(), Engine::Platform::Metrics()));
}
BENCHMARK(BM_LayoutOfAnUnchangedText)->Unit(benchmark::kMicrosecond);

}  // namespace
