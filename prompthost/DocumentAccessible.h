// The document view as a screen reader meets it, through the toolkit's accessibility layer (ATK, served on
// the accessibility bus): a read-only, multi-line document with a name whose text, caret and selection are
// read from the view's text model (DocumentText), never from laid-out rows. The toolkit hands out one
// accessible object per widget and offers no way to choose it for one widget, so the client area's widget
// class answers for the widgets marked as document views with an object of ours, and for all others as
// before.
#pragma once

#include <wx/string.h>
#include <wx/window.h>

#include <cstddef>
#include <utility>

#include "prompthost-core/DocumentText.h"

// The toolkit's own names for its types, so that only the glue includes the toolkit.
typedef struct _GtkWidget GtkWidget;
typedef struct _AtkObject AtkObject;

namespace PromptHost {

class DocumentAccessible {
 public:
  // What the accessible object reads from the view and asks of it.
  class Source {
   public:
    virtual const DocumentText& AccessibleText() const = 0;
    virtual std::size_t CaretOffset() const = 0;
    virtual void MoveCaret(std::size_t offset) = 0;
    // Start and end of the selection; equal when nothing is selected.
    virtual std::pair<std::size_t, std::size_t> SelectedRange() const = 0;
    virtual void Select(std::size_t start, std::size_t end) = 0;

   protected:
    ~Source() = default;
  };

  // The window's client area becomes the document; the source must outlive this object.
  DocumentAccessible(wxWindow& window, Source& source);
  ~DocumentAccessible();
  DocumentAccessible(const DocumentAccessible&) = delete;
  DocumentAccessible& operator=(const DocumentAccessible&) = delete;

  void SetName(const wxString& name);
  const wxString& Name() const { return m_name; }

  // Whether a screen reader (or a test) has asked for the object: until then the changes below tell no one
  // and the view need not count its characters for them.
  bool Active() const { return m_object != nullptr; }
  void TextReplaced(std::size_t removedCount, std::size_t insertedCount);
  void CaretMoved(std::size_t offset);
  void SelectionChanged();

  // The toolkit's accessible object of the view, made when first asked for.
  AtkObject* Object();
  Source& TextSource() const { return m_source; }

 private:
  GtkWidget* m_widget;
  GtkWidget* m_scrollPane;
  Source& m_source;
  AtkObject* m_object = nullptr;
  wxString m_name;
};

}  // namespace PromptHost
