#pragma once

// The attribution SDK's host: it receives deep links and conversion data.
// It has no behaviour until the attribution stand-in exists.
class AppsflyerMono {};
