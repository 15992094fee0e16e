// A 26 x 26 ring with an 80-degree arc that runs round it while work is in progress. The arc's angle
// follows real time, so irregular timer ticks do not change its speed. The timer runs only while the
// indicator is on the screen: a hidden indicator costs nothing, and each tick repaints only the pixels
// the arc leaves and enters, over a ring drawn once. Drawn with cairo, the toolkit's own renderer.
#pragma once

#include <chrono>
#include <memory>

#include <wx/timer.h>
#include <wx/window.h>

#include "controls/ArcAngle.h"

struct _cairo_surface;

namespace OrvSignerDlg::wxExtensions {

class OrvBusyIndicator : public wxWindow {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr int kSize = 26;
  // Twenty frames a second: the arc moves 75 degrees a frame, still less than its length, so each frame
  // touches the last and it runs round without gaps. Each frame costs the toolkit's whole paint cycle,
  // however little it draws: the frame rate is what a shown busy dialog costs.
  static constexpr int kTickMilliseconds = 50;
  static constexpr double kArcDegrees = 80.0;
  static constexpr double kDefaultSpeed = 15.0;
  static constexpr double kPenWidth = 2.0;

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
  // True while the timer runs: from the first paint on the screen until the indicator is hidden.
  bool IsAnimating() const { return m_timer.IsRunning(); }

  // Advances the arc to `now`, as every timer tick does, and repaints what the arc covered and covers.
  void Tick(Clock::time_point now);
  // The pixels the arc covers at `angle`.
  PixelBox ArcBox(double angle) const;

 protected:
  wxSize DoGetBestSize() const override;

 private:
  void BindEvents();
  void OnPaint(wxPaintEvent& event);
  void OnArcTimer(wxTimerEvent& event);
  void OnShow(wxShowEvent& event);
  void StartAnimating();
  // The background and the ring, drawn again only when their size, colours or pixel scale change.
  bool UpdateRing(double scale);
  // Draws the ring and the arc within `area` into the frame in memory.
  void ComposeFrame(const wxRect& area);

  struct SurfaceDeleter {
    void operator()(_cairo_surface* surface) const;
  };
  using Surface = std::unique_ptr<_cairo_surface, SurfaceDeleter>;

  wxTimer m_timer;
  Clock::time_point m_lastTick;
  double m_speed = kDefaultSpeed;
  double m_angle = 0.0;
  wxColour m_progressionColour;
  wxColour m_emptyProgressionColour;
  // Each frame is composed here, off the display, and reaches the display as one image: the display
  // server rasterises no stroke.
  Surface m_ring;
  Surface m_frame;
  wxColour m_ringBackground;
  double m_ringScale = 0.0;
};

}  // namespace OrvSignerDlg::wxExtensions
