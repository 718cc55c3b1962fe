# The Java bridge: sources added to brindle_core, included from the top level.
target_sources(brindle_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/jni_nodes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/make_graph.cpp ${CMAKE_CURRENT_LIST_DIR}/graph_picture.cpp)
target_include_directories(brindle_core PUBLIC ${CMAKE_CURRENT_LIST_DIR})
