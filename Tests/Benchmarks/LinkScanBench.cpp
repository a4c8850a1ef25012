// How long finding an event's join link takes on long descriptions. The
// figures should grow in proportion to the text: a 1 MiB description costs
// about sixteen times a 64 KiB one.
#include "Models/MeetingLinkExtractor.h"

#include <benchmark/benchmark.h>

#include <QString>

namespace {

// A description as calendar invitations write them: prose, HTML markup,
// ordinary links, addresses, and the meeting link only at the very end.
QString realisticDescription(qsizetype size)
{
    static const QString paragraph = QStringLiteral(
        "<p>Agenda for the weekly sync (see https://docs.example.com/agenda?week=12&amp;team=core).</p>\n"
        "Notes from last time: www.example.org/notes, questions to ana.lima@example.com or tel:+15551234.\n"
        "<a href=\"https://www.google.com/url?q=https://intranet.example.com/wiki/Sync_(weekly)&amp;sa=D\">wiki</a> "
        "Please read notes.txt and v1.2.3 release plan, e.g. the \u201Cmigration\u201D part; time:10am.\n");
    QString text;
    text.reserve(size + 64);
    while (text.size() < size)
        text += paragraph;
    text.truncate(size);
    text += QStringLiteral("\nJoin: https://company.zoom.us/j/123456789?pwd=abc");
    return text;
}

// Text full of starts of links that never complete.
QString hostileDescription(qsizetype size)
{
    static const QString unit = QStringLiteral("http:///a.a@www.(((&lt;mailto:x://");
    QString text;
    text.reserve(size + unit.size());
    while (text.size() < size)
        text += unit;
    text.truncate(size);
    return text;
}

void run(benchmark::State &state, const QString &notes)
{
    const std::optional<QString> location = QStringLiteral("Room 4");
    for (auto _ : state) {
        auto link = velmo::MeetingLinkExtractor::extractBestLink(std::nullopt, location, notes);
        benchmark::DoNotOptimize(link);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * notes.size()); // characters
    state.SetComplexityN(state.range(0));
}

void BM_BestLinkRealistic(benchmark::State &state)
{
    run(state, realisticDescription(state.range(0)));
}

void BM_BestLinkHostile(benchmark::State &state)
{
    run(state, hostileDescription(state.range(0)));
}

} // namespace

BENCHMARK(BM_BestLinkRealistic)->Arg(64 << 10)->Arg(256 << 10)->Arg(1 << 20)->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_BestLinkHostile)->Arg(64 << 10)->Arg(256 << 10)->Arg(1 << 20)->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);
