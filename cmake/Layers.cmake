# The game's layers in the build, so that the compiler and the linker refuse
# what runs up them.
#
#   ombrisk_layers(ROOT <folder> LAYERS <lowest> ... <highest>
#                  [INCLUDES <folders>...] [LINK <libraries>...])
#
# For each layer folder under ROOT, from the lowest up, this makes:
#
# - ombrisk_<layer>: an OBJECT library of every .cpp under the folder. Its
#   sources see the project only through an include view of their own,
#   <build>/layers/<layer>/include, which holds a link to the layer's folder
#   and to each folder below it and nothing else: an include of a layer above
#   is not found. INCLUDES adds outside header folders (they must hold no
#   project folder); LINK gives each layer its outside libraries.
# - ombrisk_<layer>_linkcheck, for every layer but the highest: a shared
#   library, never loaded, of the layer's objects and those below it, linked
#   with --no-undefined, so that a call into a layer above (a function
#   declared by hand, without its header) has no definition and fails the
#   link. The highest layer is checked by whoever links all the objects into
#   one library, with --no-undefined too; OMBRISK_LAYER_OBJECTS lists them,
#   lowest first.
function(ombrisk_layers)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "ROOT" "LAYERS;INCLUDES;LINK")
  set(views ${CMAKE_BINARY_DIR}/layers)
  set(below "")
  set(objects "")
  list(GET arg_LAYERS -1 highest)
  foreach(layer IN LISTS arg_LAYERS)
    set(seen ${below} ${layer})

    # The view: links to the layers seen so far, and no stale ones.
    set(view ${views}/${layer}/include)
    file(MAKE_DIRECTORY ${view})
    file(GLOB entries LIST_DIRECTORIES true RELATIVE ${view} ${view}/*)
    foreach(entry IN LISTS entries)
      if(NOT entry IN_LIST seen)
        file(REMOVE ${view}/${entry})  # removes the link, never what it names
      endif()
    endforeach()
    foreach(folder IN LISTS seen)
      file(REMOVE ${view}/${folder})
      file(CREATE_LINK ${arg_ROOT}/${folder} ${view}/${folder} SYMBOLIC)
    endforeach()

    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${arg_ROOT}/${layer}/*.cpp)
    add_library(ombrisk_${layer} OBJECT ${sources})
    target_include_directories(ombrisk_${layer} PRIVATE ${view} ${arg_INCLUDES})
    target_link_libraries(ombrisk_${layer} PRIVATE ${arg_LINK})
    list(APPEND objects $<TARGET_OBJECTS:ombrisk_${layer}>)

    if(NOT layer STREQUAL highest)
      add_library(ombrisk_${layer}_linkcheck SHARED ${objects})
      target_link_libraries(ombrisk_${layer}_linkcheck PRIVATE ${arg_LINK})
      target_link_options(ombrisk_${layer}_linkcheck PRIVATE -Wl,--no-undefined)
      set_target_properties(ombrisk_${layer}_linkcheck PROPERTIES
        LIBRARY_OUTPUT_DIRECTORY ${views}/${layer})
    endif()
    set(below ${seen})
  endforeach()
  set(OMBRISK_LAYER_OBJECTS ${objects} PARENT_SCOPE)
endfunction()
