# Warnings shared by every target of our own; with ORV_WARNINGS_AS_ERRORS they fail the build.
function(orv_target_defaults target)
  target_compile_options(${target} PRIVATE
    $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra>
    $<$<AND:$<BOOL:${ORV_WARNINGS_AS_ERRORS}>,$<CXX_COMPILER_ID:GNU,Clang>>:-Werror>)
endfunction()

# Makes `paths` (folders or files of the source tree, named as the code includes them: "ipc",
# "dialogs-common/Util.h") the only headers that `target` and its users reach through it: a folder of the
# build tree holds a link to each under the same name and is the target's public include folder.
function(orv_public_headers target)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  foreach(path IN LISTS ARGN)
    get_filename_component(parent ${root}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${path} ${root}/${path} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${root}>)
endfunction()

# A static library of our own, made of the folder it is declared in: its users link it as Orv::<name> and
# reach that folder's headers alone ("<folder>/<header>"); what it needs of other folders it links.
function(orv_add_library name)
  add_library(${name} STATIC ${ARGN})
  add_library(Orv::${name} ALIAS ${name})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  orv_public_headers(${name} ${folder})
  orv_target_defaults(${name})
endfunction()
