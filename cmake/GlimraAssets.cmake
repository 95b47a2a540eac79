# Everything Glimra carries, gathered from the asset folders and embedded into a program in one go:
#   glimra_carry_asset(<type> <name> <file> [<target that makes the file>])
#   glimra_embed_assets(<target>)   embeds every carried asset into <target> and builds them first.
# One call of embed_resources per target holds them all, since each call writes the target's one
# registration source.

function(glimra_carry_asset type name file)
  get_filename_component(file "${file}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  set_property(GLOBAL APPEND PROPERTY GLIMRA_CARRIED_ASSETS TYPE "${type}" NAME "${name}" FILE "${file}")
  if(ARGC GREATER 3)
    set_property(GLOBAL APPEND PROPERTY GLIMRA_ASSET_TARGETS ${ARGV3})
  endif()
endfunction()

function(glimra_embed_assets target)
  get_property(entries GLOBAL PROPERTY GLIMRA_CARRIED_ASSETS)
  get_property(makers GLOBAL PROPERTY GLIMRA_ASSET_TARGETS)
  embed_resources(${target} ${entries})
  if(makers)
    list(REMOVE_DUPLICATES makers)
    add_dependencies(${target} ${makers})
  endif()
endfunction()
