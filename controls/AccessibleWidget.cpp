/*
 * Writes accessible names, roles, descriptions and label relations to the ATK object of the GTK
 * widget behind a window, and reads them back. One helper fetches that object anew on each call,
 * so no state is kept here. For a window without a native widget the setters do nothing, the
 * getters return an empty string and the role check is false.
 */
#include "controls/AccessibleWidget.h"

#include <atk/atk.h>
#include <gtk/gtk.h>

namespace OrvSignerDlg::wxExtensions::Accessible {

namespace {

// Null while the window has no GTK widget. The object belongs to the widget, so callers must not
// unref it.
AtkObject* AccessibleOf(wxWindow& window) {
  auto* widget = static_cast<GtkWidget*>(window.GetHandle());
  return widget ? gtk_widget_get_accessible(widget) : nullptr;
}

AtkRole AtkRoleOf(Role role) {
  switch (role) {
    case Role::Frame:
      return ATK_ROLE_FRAME;
    case Role::PushButton:
      return ATK_ROLE_PUSH_BUTTON;
    case Role::ProgressBar:
      return ATK_ROLE_PROGRESS_BAR;
    case Role::Image:
      // Leaves the switch for the return below, which also gives any value outside the enum a
      // defined result.
      break;
  }
  return ATK_ROLE_IMAGE;
}

}  // namespace

void SetName(wxWindow& window, const wxString& name) {
  if (AtkObject* accessible = AccessibleOf(window)) atk_object_set_name(accessible, name.utf8_str());
}

void SetRole(wxWindow& window, Role role) {
  if (AtkObject* accessible = AccessibleOf(window)) atk_object_set_role(accessible, AtkRoleOf(role));
}

void SetDescription(wxWindow& window, const wxString& description) {
  if (AtkObject* accessible = AccessibleOf(window)) atk_object_set_description(accessible, description.utf8_str());
}

void SetLabelledBy(wxWindow& control, wxWindow& label) {
  AtkObject* controlObject = AccessibleOf(control);
  AtkObject* labelObject = AccessibleOf(label);
  if (!controlObject || !labelObject) return;
  // An ATK relation runs one way, so each direction is added separately.
  atk_object_add_relationship(controlObject, ATK_RELATION_LABELLED_BY, labelObject);
  atk_object_add_relationship(labelObject, ATK_RELATION_LABEL_FOR, controlObject);
  // ATK copies the text, so a later change of the label does not reach the control's name.
  atk_object_set_name(controlObject, label.GetLabel().utf8_str());
}

wxString GetName(wxWindow& window) {
  AtkObject* accessible = AccessibleOf(window);
  const char* name = accessible ? atk_object_get_name(accessible) : nullptr;
  return name ? wxString::FromUTF8(name) : wxString();
}

wxString GetDescription(wxWindow& window) {
  AtkObject* accessible = AccessibleOf(window);
  const char* description = accessible ? atk_object_get_description(accessible) : nullptr;
  return description ? wxString::FromUTF8(description) : wxString();
}

bool HasRole(wxWindow& window, Role role) {
  AtkObject* accessible = AccessibleOf(window);
  return accessible && atk_object_get_role(accessible) == AtkRoleOf(role);
}

}  // namespace OrvSignerDlg::wxExtensions::Accessible
