// Panel: a widget that groups a screen. Every widget under a panel draws and takes the pointer
// ordered by the panel's depth first (higher on top), then by its own depth; nested panels use
// their own depth. A modal panel swallows every press that does not land on a widget inside it
// or above it, so nothing under it can be touched.
// Depends on engine/ui (widget).
#pragma once

#include "engine/ui/widget.h"

namespace engine {

class Panel : public Widget {
 public:
  bool modal = false;
};

}  // namespace engine
