# purlane_add_product(PL6 DELIVERABLE Purlane6 NAME "Purlane 6" CODE PLe6)
#
# Declares the product in the calling folder: its code as the static library <id>.

function(purlane_add_product id)
    cmake_parse_arguments(ARG "" "DELIVERABLE;NAME;CODE" "" ${ARGN})
    purlane_add_library(${id} framework)
    if(TARGET gui)
        target_link_libraries(${id} PUBLIC gui)
    endif()
    set_property(GLOBAL APPEND PROPERTY PURLANE_PRODUCTS ${id})
    set_target_properties(${id} PROPERTIES PRODUCT_NAME "${ARG_NAME}" DELIVERABLE "${ARG_DELIVERABLE}")
    # The framework refers to the descriptor by name, so it must be taken from the archive first.
    target_link_libraries(${id} INTERFACE -Wl,--undefined=theProductInfo)
endfunction()
