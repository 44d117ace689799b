#pragma once

// The common base under which every sink is registered with KeyRelay.
struct IEventSink
{
};

// Kinds of sinks KeyRelay keeps.
enum
{
    EVENT_SINK_INPUT = 1,
    EVENT_SINK_WINDOW = 2,
};
