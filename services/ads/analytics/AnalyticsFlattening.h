#pragma once

#include <map>
#include <string>

#include "framework/utils/DateTime.h"
#include "framework/utils/Json.h"
#include "services/ads/analytics/AnalyticsPayload.h"

// One event as the sending SDKs take it: field name to text.
using FlatEvent = std::map<std::string, std::string>;

// The event's fields, then the game payload's, then the app payload's; a key
// already present is never overwritten, so an event field shadows a payload
// field and a game payload field an app payload field. Providers are
// evaluated now. `out` is emptied first.
void FlattenEvent(const Json& eventData, const PayloadRegistry& gamePayload, const PayloadRegistry& appPayload,
                  FlatEvent& out);
FlatEvent FlattenEvent(const Json& eventData, const PayloadRegistry& gamePayload, const PayloadRegistry& appPayload);

// Appends the text the SDKs get for one value, the same in every locale:
// floating-point numbers with two decimals and a point ("7.00", "-0.50"),
// integers in digits, truth values "True"/"False", texts as they are, arrays
// and objects as JSON. False, appending nothing, for null: such a field is
// left out.
bool AppendValueText(const Json& value, std::string& out);

// "yyyy-MM-dd HH:mm:ss", the form every date field is sent in.
std::string AnalyticsDateText(DateTime moment);
