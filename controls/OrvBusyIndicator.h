// A 26 x 26 ring with an 80-degree arc that runs round it while work is in progress. The arc's angle
// follows real time, so irregular timer ticks do not change its speed.
#pragma once

#include <chrono>

#include <wx/timer.h>
#include <wx/window.h>

namespace OrvSignerDlg::wxExtensions {

class OrvBusyIndicator : public wxWindow {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr int kSize = 26;
  static constexpr int kTickMilliseconds = 15;
  static constexpr double kArcDegrees = 80.0;
  static constexpr double kDefaultSpeed = 15.0;

  explicit OrvBusyIndicator(wxWindow* parent);
  ~OrvBusyIndicator() override;

  static wxColour GetDefaultProgressionColor();
  static wxColour GetDefaultEmptyProgressionColor();

  void SetProgressionColor(const wxColour& colour);
  void SetEmptyProgressionColor(const wxColour& colour);
  const wxColour& GetProgressionColor() const { return m_progressionColour; }
  const wxColour& GetEmptyProgressionColor() const { return m_emptyProgressionColour; }

  // Degrees per 10 milliseconds.
  void SetSpeed(double speed) { m_speed = speed; }
  double GetSpeed() const { return m_speed; }

  // Start angle of the arc in degrees.
  double GetAngle() const { return m_angle; }
  bool IsAnimating() const { return m_timer.IsRunning(); }

  // Advances the arc to `now`, as every timer tick does.
  void Tick(Clock::time_point now);

 protected:
  wxSize DoGetBestSize() const override;

 private:
  void BindEvents();
  void OnPaint(wxPaintEvent& event);
  void OnArcTimer(wxTimerEvent& event);

  wxTimer m_timer;
  Clock::time_point m_lastTick;
  double m_speed = kDefaultSpeed;
  double m_angle = 0.0;
  wxColour m_progressionColour;
  wxColour m_emptyProgressionColour;
};

}  // namespace OrvSignerDlg::wxExtensions
