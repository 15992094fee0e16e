/*
 * Lets screen readers read a document view through ATK. Requests come in through a getter swapped
 * into the widget's class, which leads to Object(), and from there the AtkText functions ask the
 * view's Source for text, caret and selection. Changes go out the other way, as signals from
 * TextReplaced, CaretMoved and SelectionChanged. Both directions hang on the accessible's `owner`,
 * set when the accessible is made on first request and cleared when the view goes; without it the
 * functions give empty answers or refuse.
 */
#include "prompthost/DocumentAccessible.h"

#include <gtk/gtk-a11y.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <string>
#include <limits>
#include <vector>


namespace PromptHost {
namespace {

// GObject treats a pointer to the instance as a pointer to its parent, so `parent` must stay the
// first member; the same holds for parent_class below.
struct OrvDocumentAccessible {
  GtkWidgetAccessible parent;
  // The view's side; none once the view is gone, while a screen reader may still hold the object.
  DocumentAccessible* owner;
};

struct OrvDocumentAccessibleClass {
  GtkWidgetAccessibleClass parent_class;
};

void orv_document_accessible_text_init(AtkTextIface* iface);

G_DEFINE_TYPE_WITH_CODE(OrvDocumentAccessible, orv_document_accessible, GTK_TYPE_WIDGET_ACCESSIBLE,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_TEXT, orv_document_accessible_text_init))

OrvDocumentAccessible* Self(gpointer object) { return reinterpret_cast<OrvDocumentAccessible*>(object); }

const DocumentText* TextOf(AtkText* text) {
  DocumentAccessible* owner = Self(text)->owner;
  return owner != nullptr ? &owner->TextSource().AccessibleText() : nullptr;
}

std::size_t Count(AtkText* text) {
  const DocumentText* document = TextOf(text);
  return document != nullptr ? document->CharacterCount() : 0;
}

// An offset from the toolkit: negative is the end of the text, as in its "to the end" convention.
std::size_t Offset(AtkText* text, gint offset) {
  // In a text of 10 characters, -1 and 25 both give 10 and 4 stays 4; with the view gone the
  // result is 0.
  return offset < 0 ? Count(text) : std::min(static_cast<std::size_t>(offset), Count(text));
}

// A count too large for a gint stops at the greatest gint instead of turning negative.
gint ToOffset(std::size_t offset) {
  return static_cast<gint>(std::min<std::size_t>(offset, std::numeric_limits<gint>::max()));
}

// ATK callers release the string with g_free, so it must come from GLib's allocator.
gchar* Copy(const std::string& text) { return g_strndup(text.data(), text.size()); }

gchar* GetText(AtkText* text, gint start, gint end) {
  const DocumentText* document = TextOf(text);
  return Copy(document != nullptr ? document->Text(Offset(text, start), Offset(text, end)) : std::string());
}

gunichar GetCharacterAtOffset(AtkText* text, gint offset) {
  const DocumentText* document = TextOf(text);
  // Does not go through Offset: a negative offset has no character and gives 0, while one past the
  // end is left to DocumentText.
  return document != nullptr && offset >= 0 ? document->CharacterAt(static_cast<std::size_t>(offset)) : 0;
}

gint GetCharacterCount(AtkText* text) { return ToOffset(Count(text)); }

gchar* TextAround(AtkText* text, gint offset, AtkTextBoundary boundary, DocumentText::Side side, gint* start,
                  gint* end) {
  using Boundary = DocumentText::Boundary;
  const DocumentText* document = TextOf(text);
  DocumentText::Range range;
  if (document != nullptr) {
    Boundary unit = Boundary::Character;
    switch (boundary) {
      case ATK_TEXT_BOUNDARY_CHAR:
        unit = Boundary::Character;
        break;
      case ATK_TEXT_BOUNDARY_WORD_START:
        unit = Boundary::WordStart;
        break;
      case ATK_TEXT_BOUNDARY_WORD_END:
        unit = Boundary::WordEnd;
        break;
      // A sentence is read as its line: the preview knows no sentences.
      case ATK_TEXT_BOUNDARY_SENTENCE_START:
      case ATK_TEXT_BOUNDARY_LINE_START:
        unit = Boundary::LineStart;
        break;
      case ATK_TEXT_BOUNDARY_SENTENCE_END:
      case ATK_TEXT_BOUNDARY_LINE_END:
        unit = Boundary::LineEnd;
        break;
    }
    range = document->Around(Offset(text, offset), unit, side);
  }
  *start = ToOffset(range.start);
  *end = ToOffset(range.end);
  return Copy(document != nullptr ? document->Text(range.start, range.end) : std::string());
}

// Unlike TextAround, this has a single word unit and a paragraph unit, and it looks only at the
// offset itself, so the side is At.
gchar* GetStringAtOffset(AtkText* text, gint offset, AtkTextGranularity granularity, gint* start, gint* end) {
  using Boundary = DocumentText::Boundary;
  const DocumentText* document = TextOf(text);
  DocumentText::Range range;
  if (document != nullptr) {
    Boundary unit = Boundary::Character;
    switch (granularity) {
      case ATK_TEXT_GRANULARITY_CHAR:
        unit = Boundary::Character;
        break;
      case ATK_TEXT_GRANULARITY_WORD:
        unit = Boundary::Word;
        break;
      case ATK_TEXT_GRANULARITY_SENTENCE:
      case ATK_TEXT_GRANULARITY_LINE:
        unit = Boundary::LineStart;
        break;
      case ATK_TEXT_GRANULARITY_PARAGRAPH:
        unit = Boundary::Paragraph;
        break;
    }
    range = document->Around(Offset(text, offset), unit, DocumentText::Side::At);
  }
  *start = ToOffset(range.start);
  *end = ToOffset(range.end);
  return Copy(document != nullptr ? document->Text(range.start, range.end) : std::string());
}

gchar* GetTextAtOffset(AtkText* text, gint offset, AtkTextBoundary boundary, gint* start, gint* end) {
  return TextAround(text, offset, boundary, DocumentText::Side::At, start, end);
}

gchar* GetTextBeforeOffset(AtkText* text, gint offset, AtkTextBoundary boundary, gint* start, gint* end) {
  return TextAround(text, offset, boundary, DocumentText::Side::Before, start, end);
}

gchar* GetTextAfterOffset(AtkText* text, gint offset, AtkTextBoundary boundary, gint* start, gint* end) {
  return TextAround(text, offset, boundary, DocumentText::Side::After, start, end);
}

gint GetCaretOffset(AtkText* text) {
  DocumentAccessible* owner = Self(text)->owner;
  return owner != nullptr ? ToOffset(owner->TextSource().CaretOffset()) : 0;
}

gboolean SetCaretOffset(AtkText* text, gint offset) {
  DocumentAccessible* owner = Self(text)->owner;
  if (owner == nullptr) {
    return FALSE;
  }
  // Offset clamps first, so a request for -1 or for a place past the end goes to the end of the
  // text and still returns TRUE.
  owner->TextSource().MoveCaret(Offset(text, offset));
  return TRUE;
}

gint GetNSelections(AtkText* text) {
  DocumentAccessible* owner = Self(text)->owner;
  if (owner == nullptr) {
    return 0;
  }
  const auto [start, end] = owner->TextSource().SelectedRange();
  // A range such as 5 to 5 is a bare caret and counts as no selection; 5 to 9 counts as one.
  return start != end ? 1 : 0;
}

gchar* GetSelection(AtkText* text, gint selection, gint* start, gint* end) {
  *start = *end = 0;
  DocumentAccessible* owner = Self(text)->owner;
  // There is one selection at most, so 0 is the only number accepted; GetNSelections keeps a bare
  // caret from being returned as an empty selection.
  if (owner == nullptr || selection != 0 || GetNSelections(text) == 0) {
    return nullptr;
  }
  const auto [from, to] = owner->TextSource().SelectedRange();
  *start = ToOffset(from);
  *end = ToOffset(to);
  return Copy(owner->TextSource().AccessibleText().Text(from, to));
}

// Does not ask whether a selection exists, which lets AddSelection use it to make the first one.
gboolean SetSelection(AtkText* text, gint selection, gint start, gint end) {
  DocumentAccessible* owner = Self(text)->owner;
  if (owner == nullptr || selection != 0) {
    return FALSE;
  }
  owner->TextSource().Select(Offset(text, start), Offset(text, end));
  return TRUE;
}

gboolean AddSelection(AtkText* text, gint start, gint end) {
  return GetNSelections(text) == 0 && SetSelection(text, 0, start, end);
}

gboolean RemoveSelection(AtkText* text, gint selection) {
  DocumentAccessible* owner = Self(text)->owner;
  if (owner == nullptr || selection != 0 || GetNSelections(text) == 0) {
    return FALSE;
  }
  const std::size_t caret = owner->TextSource().CaretOffset();
  // Collapsing the range onto the caret drops the selection without sending the caret elsewhere.
  owner->TextSource().Select(caret, caret);
  return TRUE;
}

// One run over the whole text: the preview's styles are how it looks, not what it says.
AtkAttributeSet* GetRunAttributes(AtkText* text, gint, gint* start, gint* end) {
  *start = 0;
  *end = ToOffset(Count(text));
  return nullptr;
}

void orv_document_accessible_text_init(AtkTextIface* iface) {
  iface->get_text = GetText;
  iface->get_character_at_offset = GetCharacterAtOffset;
  iface->get_character_count = GetCharacterCount;
  iface->get_string_at_offset = GetStringAtOffset;
  iface->get_text_at_offset = GetTextAtOffset;
  iface->get_text_before_offset = GetTextBeforeOffset;
  iface->get_text_after_offset = GetTextAfterOffset;
  iface->get_caret_offset = GetCaretOffset;
  iface->set_caret_offset = SetCaretOffset;
  iface->get_n_selections = GetNSelections;
  iface->get_selection = GetSelection;
  iface->add_selection = AddSelection;
  iface->remove_selection = RemoveSelection;
  iface->set_selection = SetSelection;
  iface->get_run_attributes = GetRunAttributes;
}

void InitializeObject(AtkObject* object, gpointer widget) {
  ATK_OBJECT_CLASS(orv_document_accessible_parent_class)->initialize(object, widget);
  // Set after the parent's initialize, so that nothing done there can replace this role.
  atk_object_set_role(object, ATK_ROLE_DOCUMENT_TEXT);
}

AtkStateSet* RefStateSet(AtkObject* object) {
  AtkStateSet* states = ATK_OBJECT_CLASS(orv_document_accessible_parent_class)->ref_state_set(object);
  // Without an owner there is no text to describe, so the parent's states stand alone; GTK marks
  // an accessible without a widget as defunct.
  if (Self(object)->owner != nullptr) {
    atk_state_set_add_state(states, ATK_STATE_MULTI_LINE);
    atk_state_set_add_state(states, ATK_STATE_READ_ONLY);
    atk_state_set_add_state(states, ATK_STATE_SELECTABLE_TEXT);
  }
  return states;
}

void orv_document_accessible_class_init(OrvDocumentAccessibleClass* klass) {
  AtkObjectClass* atkClass = ATK_OBJECT_CLASS(klass);
  atkClass->initialize = InitializeObject;
  atkClass->ref_state_set = RefStateSet;
}

// The owner stays null until Object() sets it, so a call during g_object_new finds no view and
// gets the empty answers.
void orv_document_accessible_init(OrvDocumentAccessible* self) { self->owner = nullptr; }

// The client area's widget class hands out our object for the widgets marked with their document; every
// other widget of the class gets what the class gave before.
GQuark DocumentQuark() {
  static const GQuark quark = g_quark_from_static_string("orv-document-accessible");
  return quark;
}

using GetAccessible = AtkObject* (*)(GtkWidget*);

std::vector<std::pair<GType, GetAccessible>>& FormerGetters() {
  static std::vector<std::pair<GType, GetAccessible>> getters;
  return getters;
}

AtkObject* DocumentOrFormerAccessible(GtkWidget* widget) {
  if (auto* document = static_cast<DocumentAccessible*>(g_object_get_qdata(G_OBJECT(widget), DocumentQuark()))) {
    return document->Object();
  }
  // A class derived later inherits this getter: the nearest class that was changed holds what it replaced.
  for (GType type = G_TYPE_FROM_INSTANCE(widget); type != 0; type = g_type_parent(type)) {
    // If class A was changed and B was derived from it later, a widget of B finds no entry for B,
    // climbs to A and gets A's former getter.
    for (const auto& [changed, former] : FormerGetters()) {
      if (changed == type) {
        return former(widget);
      }
    }
  }
  return nullptr;
}

void AnswerForDocuments(GtkWidget* widget) {
  GtkWidgetClass* klass = GTK_WIDGET_GET_CLASS(widget);
  // Without this check our own getter would be stored as the former one, and
  // DocumentOrFormerAccessible would call itself without end.
  if (klass->get_accessible != DocumentOrFormerAccessible) {
    FormerGetters().emplace_back(G_TYPE_FROM_CLASS(klass), klass->get_accessible);
    klass->get_accessible = DocumentOrFormerAccessible;
  }
}

}  // namespace

DocumentAccessible::DocumentAccessible(wxWindow& window, Source& source)
    : m_widget(window.m_wxwindow), m_scrollPane(window.m_widget), m_source(source) {
  // The mark below has an effect only once the widget's class asks DocumentOrFormerAccessible. It
  // is a bare pointer without a destroy function, so the destructor has to take it off while the
  // widget still exists.
  AnswerForDocuments(m_widget);
  g_object_set_qdata(G_OBJECT(m_widget), DocumentQuark(), this);
}

DocumentAccessible::~DocumentAccessible() {
  // The mark goes first, so no new request reaches this object; then the accessible loses its
  // owner and widget, and last our reference goes. A screen reader's own reference may keep the
  // accessible alive beyond that, which is why the owner must be null by then.
  g_object_set_qdata(G_OBJECT(m_widget), DocumentQuark(), nullptr);
  if (m_object != nullptr) {
    Self(m_object)->owner = nullptr;
    gtk_accessible_set_widget(GTK_ACCESSIBLE(m_object), nullptr);
    g_object_unref(m_object);
  }
}

AtkObject* DocumentAccessible::Object() {
  if (m_object == nullptr) {
    m_object = ATK_OBJECT(g_object_new(orv_document_accessible_get_type(), "widget", m_widget, nullptr));
    // Set before atk_object_initialize, so that requests from there on already find the text. The
    // reference from g_object_new stays with m_object; callers of Object() get the pointer without
    // one of their own.
    Self(m_object)->owner = this;
    atk_object_initialize(m_object, m_widget);
    atk_object_set_name(m_object, m_name.utf8_str());
  }
  return m_object;
}

void DocumentAccessible::SetName(const wxString& name) {
  // Kept for Object(), which may make the accessible only later.
  m_name = name;
  if (m_object != nullptr) {
    atk_object_set_name(m_object, name.utf8_str());
  }
  // The scroll pane around the document goes by the same name.
  if (m_scrollPane != nullptr && m_scrollPane != m_widget) {
    atk_object_set_name(gtk_widget_get_accessible(m_scrollPane), name.utf8_str());
  }
}

// A new text is reported as the old one deleted and the new one inserted, both at 0: going from
// 120 to 80 characters sends delete 0, 120 and then insert 0, 80. A count of 0 sends nothing, and
// before the accessible is made there is no object to send from.
void DocumentAccessible::TextReplaced(std::size_t removedCount, std::size_t insertedCount) {
  if (m_object == nullptr) {
    return;
  }
  if (removedCount > 0) {
    g_signal_emit_by_name(m_object, "text-changed::delete", 0, ToOffset(removedCount));
  }
  if (insertedCount > 0) {
    g_signal_emit_by_name(m_object, "text-changed::insert", 0, ToOffset(insertedCount));
  }
}

void DocumentAccessible::CaretMoved(std::size_t offset) {
  if (m_object != nullptr) {
    // The call takes variable arguments and reads a gint here; ToOffset gives that type, where a
    // bare std::size_t would not match.
    g_signal_emit_by_name(m_object, "text-caret-moved", ToOffset(offset));
  }
}

// The signal carries no range: a listener asks back through GetNSelections and GetSelection, so
// the view's selection must be up to date before this call.
void DocumentAccessible::SelectionChanged() {
  if (m_object != nullptr) {
    g_signal_emit_by_name(m_object, "text-selection-changed");
  }
}

}  // namespace PromptHost
