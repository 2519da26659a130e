# Each library is laid out as one folder per area, with the area's headers in <Area>/inc and its
# sources in <Area>/src; new files are picked up without editing any CMakeLists.

# korvane_area_sources(<out-var> <root>): every <root>/<Area>/src/*.cpp (recursively).
function(korvane_area_sources out root)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${root}/*/src/*.cpp" "${root}/*/src/*.c")
  list(SORT srcs)
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

# korvane_area_includes(<out-var> <root>): every <root>/<Area>/inc folder.
function(korvane_area_includes out root)
  file(GLOB dirs LIST_DIRECTORIES true "${root}/*/inc")
  list(SORT dirs)
  set(${out} ${dirs} PARENT_SCOPE)
endfunction()

# korvane_library(<name> SHARED|STATIC <sources>): a library, or an interface library while the
# layer has no sources yet, so that a half-built tree still configures.
function(korvane_library name kind sources)
  if(sources)
    add_library(${name} ${kind} ${sources})
    set_property(GLOBAL PROPERTY korvane_${name}_scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set_property(GLOBAL PROPERTY korvane_${name}_scope INTERFACE)
  endif()
endfunction()

function(korvane_target_include name)
  get_property(scope GLOBAL PROPERTY korvane_${name}_scope)
  target_include_directories(${name} ${scope} ${ARGN})
endfunction()

# korvane_target_link(<name> PUBLIC <libs>... PRIVATE <libs>...): PRIVATE turns INTERFACE when
# the library has no sources yet.
function(korvane_target_link name)
  get_property(scope GLOBAL PROPERTY korvane_${name}_scope)
  if(scope STREQUAL "INTERFACE")
    list(FILTER ARGN EXCLUDE REGEX "^(PUBLIC|PRIVATE)$")
    target_link_libraries(${name} INTERFACE ${ARGN})
  else()
    target_link_libraries(${name} ${ARGN})
  endif()
endfunction()
