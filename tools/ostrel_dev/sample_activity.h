#pragma once

namespace ostrel {

class HostProviders;

// Signs in a sample owner on the opened host and writes a day of varied activity, so the
// activity log's screenshots show real rows. Returns once everything is stored.
void fillSampleActivity(HostProviders& host);

} // namespace ostrel
