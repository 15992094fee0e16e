// What the application delegate may ask of the open window (standard-input commands), whichever controller
// drives it.
#pragma once

namespace PromptHost {

class OpenWindow {
 public:
  virtual ~OpenWindow() = default;

  // Ends the window: answer (where the window has one), the delegate's lastError, close.
  virtual void closeWindow() = 0;
  // The re-insert-card request: true asks to remove the card, false to insert it. Other windows ignore it.
  virtual void setIsRemoveAction(bool /*isRemoveAction*/) {}
};

}  // namespace PromptHost
