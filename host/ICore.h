#pragma once

// The host's core as a whole; it adds nothing of its own.
struct ICore
{
};
