# Each library is laid out as one folder per area, with the area's headers in <Area>/inc and its
# sources in <Area>/src; new files are picked up without editing any CMakeLists.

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

# korvane_layer(<name>
#   AREAS <Area>[:<Used>,<Used>...]...
#   [PUBLIC <libs>...] [PRIVATE <libs>...] [DEFINITIONS <defs>...])
#
# The shared library <name> made of the areas below the current source folder. Each area is a
# target of its own, <name>_<Area> (an object library, or an interface library while it has only
# headers), that links only the areas it lists as used, so an area sees the headers of those areas
# (and of what they use in turn) and no others: an include that points the wrong way is a file
# the compiler cannot find. An area may be declared before its folder exists; it joins the build
# when the folder appears. A folder that is not declared stops the configuration.
# PUBLIC, PRIVATE and DEFINITIONS (private compile definitions) apply to every area.
# A test, <name>AreasPointOneWay, checks that no area can include a header of an area it may not use.
function(korvane_layer name)
  cmake_parse_arguments(L "" "" "AREAS;PUBLIC;PRIVATE;DEFINITIONS" ${ARGN})
  set(root ${CMAKE_CURRENT_SOURCE_DIR})
  # Reconfigure when a source appears anywhere, including in an area folder that is new.
  file(GLOB_RECURSE all_sources CONFIGURE_DEPENDS "${root}/*/src/*.cpp" "${root}/*/src/*.c")

  set(declared "")
  foreach(entry ${L_AREAS})
    string(REPLACE ":" ";" parts "${entry}")
    list(GET parts 0 area)
    set(uses "")
    list(LENGTH parts n)
    if(n GREATER 1)
      list(GET parts 1 used)
      string(REPLACE "," ";" uses "${used}")
    endif()
    foreach(u ${uses})
      if(NOT u IN_LIST declared)
        message(FATAL_ERROR "${root}: area '${area}' uses '${u}', which is not declared before it")
      endif()
    endforeach()
    list(APPEND declared ${area})
    set(uses_${area} ${uses})
  endforeach()

  file(GLOB folders LIST_DIRECTORIES true RELATIVE ${root} "${root}/*")
  set(present "")
  foreach(f ${folders})
    if(IS_DIRECTORY "${root}/${f}/inc" OR IS_DIRECTORY "${root}/${f}/src")
      if(NOT f IN_LIST declared)
        message(FATAL_ERROR "${root}/${f} is an area that ${root}/CMakeLists.txt does not declare: "
          "add it to the AREAS of ${name}, with the areas it may use")
      endif()
      list(APPEND present ${f})
    endif()
  endforeach()

  # Every area a present area may use, directly or through another.
  foreach(area ${declared})
    set(reach_${area} "")
    foreach(u ${uses_${area}})
      list(APPEND reach_${area} ${u} ${reach_${u}})
    endforeach()
    list(REMOVE_DUPLICATES reach_${area})
  endforeach()

  set(area_targets "")
  foreach(area ${present})
    set(t ${name}_${area})
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${root}/${area}/src/*.cpp" "${root}/${area}/src/*.c")
    list(SORT srcs)
    set(links "")
    foreach(u ${uses_${area}})
      if(u IN_LIST present)
        list(APPEND links ${name}_${u})
      endif()
    endforeach()
    if(srcs)
      add_library(${t} OBJECT ${srcs})
      if(IS_DIRECTORY "${root}/${area}/inc")
        target_include_directories(${t} PUBLIC "${root}/${area}/inc")
      endif()
      target_link_libraries(${t} PUBLIC ${links} ${L_PUBLIC} PRIVATE ${L_PRIVATE})
      if(L_DEFINITIONS)
        target_compile_definitions(${t} PRIVATE ${L_DEFINITIONS})
      endif()
    else()
      add_library(${t} INTERFACE)
      target_include_directories(${t} INTERFACE "${root}/${area}/inc")
      target_link_libraries(${t} INTERFACE ${links} ${L_PUBLIC})
    endif()
    list(APPEND area_targets ${t})
  endforeach()

  # The areas' objects make up the shared library; its users see every area's headers.
  add_library(${name} SHARED)
  target_link_libraries(${name} PUBLIC ${area_targets} ${L_PUBLIC} PRIVATE ${L_PRIVATE})

  # The direction check: for each area, the first header of every present area it may not use
  # must be out of its sight, and the first header of each area it uses (and its own) in sight.
  set(cases "")
  foreach(area ${present})
    get_target_property(kind ${name}_${area} TYPE)
    if(kind STREQUAL "INTERFACE_LIBRARY")
      set(dirs "$<JOIN:$<TARGET_PROPERTY:${name}_${area},INTERFACE_INCLUDE_DIRECTORIES>,|>")
    else()
      set(dirs "$<JOIN:$<TARGET_PROPERTY:${name}_${area},INCLUDE_DIRECTORIES>,|>")
    endif()
    foreach(other ${present})
      file(GLOB_RECURSE headers RELATIVE "${root}/${other}/inc" "${root}/${other}/inc/*.h")
      if(NOT headers)
        continue()
      endif()
      list(SORT headers)
      list(GET headers 0 header)
      if(other STREQUAL area OR other IN_LIST reach_${area})
        set(expect sees)
      else()
        set(expect refuses)
      endif()
      string(APPEND cases "${area}|${expect}|${other}|${header}|${dirs}\n")
    endforeach()
  endforeach()
  set(case_file "${CMAKE_BINARY_DIR}/areas/${name}.txt")
  file(GENERATE OUTPUT "${case_file}" CONTENT "${cases}")
  add_test(NAME ${name}AreasPointOneWay
    COMMAND ${CMAKE_COMMAND} -DCXX=${CMAKE_CXX_COMPILER} -DCASES=${case_file}
      -P "${PROJECT_SOURCE_DIR}/cmake/CheckAreaDirection.cmake")
endfunction()
