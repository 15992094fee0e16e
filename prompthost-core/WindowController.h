// What the application delegate may ask of the controller of the open window.
#pragma once

namespace PromptHost {

class WindowController {
 public:
  virtual ~WindowController() = default;

  // Ends the window: answer (where the window has one), the delegate's lastError, close.
  virtual void closeWindow() = 0;
  // The re-insert-card request: true asks to remove the card, false to insert it. Other windows ignore it.
  virtual void setIsRemoveAction(bool /*isRemoveAction*/) {}
};

}  // namespace PromptHost
