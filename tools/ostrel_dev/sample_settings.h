#pragma once

namespace ostrel {

class HostProviders;

// Signs in a sample owner on the opened host and fills what the Settings page shows: the
// restaurant with tips and a paused message, tables with a label used on two floors, and staff
// of every role, one of them no longer active. Returns once the page's stores show it.
void fillSampleSettings(HostProviders& host);

} // namespace ostrel
