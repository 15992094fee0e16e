# wxWidgets as one interface target (orv_wx), so that our targets link it like any other library.
find_package(wxWidgets 3.2 REQUIRED COMPONENTS core base)

if(NOT TARGET orv_wx)
  add_library(orv_wx INTERFACE)
  target_include_directories(orv_wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
  target_compile_definitions(orv_wx INTERFACE ${wxWidgets_DEFINITIONS})
  target_compile_options(orv_wx INTERFACE ${wxWidgets_CXX_FLAGS})
  target_link_libraries(orv_wx INTERFACE ${wxWidgets_LIBRARIES})
endif()
