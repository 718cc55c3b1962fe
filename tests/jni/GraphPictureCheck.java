import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import vrk.vane.dao.jni.GraphNode;
import vrk.vane.dao.jni.GraphPicture;
import vrk.vane.dao.jni.PictureException;
import vrk.vane.dao.jni.PictureStyle;

/**
 * GraphPicture.draw called by a real JVM on real node objects: the sample's
 * pictures, and the documented status for each kind of bad input. Run with
 * -Xcheck:jni; the test fails on any line the JVM's checks print.
 * Argument: the sample graph file.
 */
public class GraphPictureCheck {
    static final GraphPicture pictures = new GraphPicture();
    static int passed, failed;

    static void check(boolean ok, String what) {
        if (ok) {
            passed++;
        } else {
            failed++;
            System.out.println("FAILED: " + what);
        }
    }

    /** The nodes of a graph file: chains "a -> b -> c", attributes and comments dropped. */
    static List<GraphNode> readGraph(Path file) throws Exception {
        Map<String, GraphNode> nodes = new LinkedHashMap<>();
        for (String line : Files.readAllLines(file)) {
            line = line.replaceAll("#.*", "").replaceAll("\\[[^]]*\\]", "").trim();
            if (line.isEmpty()) continue;
            GraphNode before = null;
            for (String name : line.split("\\s*->\\s*")) {
                GraphNode n = nodes.computeIfAbsent(name.trim(), GraphNode::new);
                if (before != null) GraphNode.link(before, n);
                before = n;
            }
        }
        return new ArrayList<>(nodes.values());
    }

    static int bigEndian(byte[] b, int at) {
        return (b[at] & 0xFF) << 24 | (b[at + 1] & 0xFF) << 16 | (b[at + 2] & 0xFF) << 8 | (b[at + 3] & 0xFF);
    }

    static void sample(Path file) throws Exception {
        List<GraphNode> nodes = readGraph(file);
        check(nodes.size() == 99, "the sample has 99 nodes, read " + nodes.size());
        byte[] png = pictures.draw(nodes, "png", null);
        check(png.length > 33 && png[1] == 'P' && png[2] == 'N' && png[3] == 'G', "PNG signature");
        check(bigEndian(png, 16) == 360 && bigEndian(png, 20) == 1560,
              "PNG of 360 x 1560 pixels, got " + bigEndian(png, 16) + " x " + bigEndian(png, 20));
        check(nodes.get(0).x == Integer.MIN_VALUE, "no cell written back");

        String svg = new String(pictures.draw(nodes, "SVG", null), StandardCharsets.UTF_8);
        check(svg.contains("viewBox=\"0 0 360 1560\""), "SVG of the drawing's size");
        for (GraphNode n : nodes)
            check(svg.contains(">" + n.getId() + "</text>"), "SVG names " + n.getId());

        byte[] pdf = pictures.draw(nodes, "pdf", null);
        check(new String(pdf, 0, 5, StandardCharsets.US_ASCII).equals("%PDF-"), "PDF header");

        PictureStyle style = new PictureStyle();
        style.cellWidth = 120;
        style.boxWidth = 110;
        style.colors = new int[18];
        Arrays.fill(style.colors, -1);
        style.colors[16] = 0xF0F0F0;
        byte[] wide = pictures.draw(nodes, "png", style);
        check(bigEndian(wide, 16) == 1080 && bigEndian(wide, 20) == 1560, "a style's cell width");
    }

    static void expectStatus(List<?> nodes, String format, PictureStyle style, int status, String what) {
        try {
            byte[] bytes = pictures.draw(nodes, format, style);
            check(false, what + ": gave " + bytes.length + " bytes, expected status " + status);
        } catch (PictureException e) {
            check(e.getStatus() == status, what + ": status " + e.getStatus() + ", expected " + status);
        }
    }

    static void badInput() {
        GraphNode x = new GraphNode("x"), y = new GraphNode("y");
        GraphNode.link(x, y);
        GraphNode.link(y, x);
        expectStatus(List.of(x, y), "png", null, -13, "a cycle");
        expectStatus(Arrays.asList(new GraphNode("a"), null), "png", null, -3, "a null node");
        expectStatus(List.of(new GraphNode("sixteen_bytes_id")), "png", null, -3, "a name too long");
        expectStatus(null, "png", null, -3, "a null list");
        expectStatus(new ArrayList<GraphNode>(), "png", null, -6, "no nodes");
        List<GraphNode> one = List.of(new GraphNode("one"));
        expectStatus(one, "gif", null, -16, "an unknown format");
        expectStatus(one, null, null, -16, "no format");
        PictureStyle tiny = new PictureStyle();
        tiny.cellWidth = 4;
        expectStatus(one, "png", tiny, -3, "a cell too small");
        PictureStyle shortPalette = new PictureStyle();
        shortPalette.colors = new int[3];
        expectStatus(one, "png", shortPalette, -3, "a palette of 3 colours");
        PictureStyle longFace = new PictureStyle();
        longFace.fontFace = "a face name of more than thirty-one bytes";
        expectStatus(one, "png", longFace, -3, "a face name too long");
    }

    // Many calls: the JVM's checks report any local reference left behind.
    static void repeated() throws Exception {
        GraphNode a = new GraphNode("a"), b = new GraphNode("b");
        GraphNode.link(a, b);
        for (int i = 0; i < 300; i++) {
            pictures.draw(List.of(a, b), "png", null);
            expectStatus(List.of(), "png", null, -6, "repeated: no nodes");
        }
    }

    public static void main(String[] args) throws Exception {
        sample(Path.of(args[0]));
        badInput();
        repeated();
        System.out.println(passed + " passed, " + failed + " failed");
        System.exit(failed == 0 ? 0 : 1);
    }
}
