#pragma once

class MetaContext;

namespace ButterflyEventExtensions {

// Starts the world's butterfly event. The event comes with its feature;
// until then no event is made.
inline void CreateButterflyEvent(MetaContext& meta) { (void)meta; }

}  // namespace ButterflyEventExtensions
